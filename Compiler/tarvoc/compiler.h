// tarvoc's stages, in the order of a run. Each writes its own messages to
// `out`; those that can end the run return false when it must end with a
// failure status.
#ifndef TARVOC_COMPILER_H_
#define TARVOC_COMPILER_H_

#include <string>

#include "line_reader.h"
#include "report.h"
#include "word_list.h"

// Writes the banner and the usage text.
void printUsage(Report* out);

// False, saying so, when the list at `source` is one of the files the run
// would replace: the word table or its cleaned list.
bool checkNotAnOutput(const std::string& source, Report* out);

// Opens the word list at `source`. False, saying so, when it cannot be
// opened ("can't open file", without a reason, as it always was) or is
// refused at its start (refusalAtOpen).
bool openWordList(const std::string& source, LineReader* reader, Report* out);

// Loads every line of `reader` into *list, closes the reader and reports the
// entry count. False, with the refusal's message and no count, when the
// list is refused once read (refusalOnceRead).
bool readWordList(const std::string& source, LineReader* reader, WordList* list, Report* out);

// Resolves duplicates, drops the exact repeats and, when it dropped any,
// writes the cleaned word list beside `source`, unless the list was not
// read `fromRegularFile` (a pipe or a device has no folder of lists to
// write into). The entries are resolved either way. False when the cleaned
// list was needed and not written.
bool removeDuplicates(const std::string& source, bool fromRegularFile, WordList* list, Report* out);

// Writes the word table when `list` fits its format. False, with the table
// untouched, when it does not fit or could not be written.
bool compileWordTable(const std::string& source, const WordList& list, Report* out);

#endif  // TARVOC_COMPILER_H_
