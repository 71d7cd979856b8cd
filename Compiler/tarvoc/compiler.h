// tarvoc's stages, in the order of a run. Each writes its own messages to
// `out` and returns false when the run must end with a failure status.
// tarvoc-check opens and reads a list with the first of them.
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

// Opens the word list at `source`. False when it cannot be opened, is a
// whole word table rather than a list, or is UTF-16 or UTF-32 text. tarvoc's
// "can't open file" stays as it always was; tarvoc-check's, `withReason`,
// ends with the reason.
bool openWordList(const std::string& source, LineReader* reader, Report* out,
                  bool withReason = false);

// True when `reader`, done with, and `loaded` (loadWordList's result) read
// the list named `source` whole, lines that end in LF. Else false, with
// "error: can't read file - " or "error: word list has CR line ends - " and
// the name written to `out`.
bool readWhole(const std::string& source, const LineReader& reader, bool loaded, Report* out);

// Loads every line of `reader` into *list, closes the reader and reports the
// entry count. False when the list was not read whole or text follows a
// 0x1A end mark, in which case no count is reported.
bool readWordList(const std::string& source, LineReader* reader, WordList* list, Report* out);

// What removeDuplicates did about the cleaned list.
enum class Cleaned { kNotNeeded, kWritten, kFailed };

// Resolves duplicates, drops the exact repeats and, when it dropped any,
// writes the cleaned word list. The entries are resolved either way.
Cleaned removeDuplicates(const std::string& source, WordList* list, Report* out);

// Writes the word table when `list` fits its format. False, with the table
// untouched, when it does not fit or could not be written.
bool compileWordTable(const std::string& source, const WordList& list, Report* out);

// For a run that dropped nothing: removes a cleaned list that an earlier run
// left for `source`, which this list has outgrown, saying so. Only a plain
// file under exactly that name goes; a link, a device or a directory stays.
void removeEarlierCleanedList(const std::string& source, Report* out);

#endif  // TARVOC_COMPILER_H_
