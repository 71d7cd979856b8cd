// The stages of a tarvoc run. Each writes its own messages to `out` and
// returns false when the run must end with a failure status.
#ifndef TARVOC_COMPILER_H_
#define TARVOC_COMPILER_H_

#include <ostream>
#include <string>

#include "line_reader.h"
#include "word_list.h"

// The exit status of a usage error or of any failed stage.
constexpr int kFailureStatus = -1;

// Writes the banner and the usage text.
void printUsage(std::ostream& out);

// Opens the word list at `source`. False when it cannot be opened.
bool openWordList(const std::string& source, LineReader* reader,
                  std::ostream& out);

// Loads every line of `reader` into *list and reports the entry count.
// False when reading failed, in which case no count is reported.
bool readWordList(const std::string& source, LineReader* reader,
                  WordList* list, std::ostream& out);

// Resolves duplicates, drops the exact repeats and, when it dropped any,
// writes the cleaned word list. False when that list could not be written;
// the entries are resolved either way.
bool removeDuplicates(const std::string& source, WordList* list,
                      std::ostream& out);

// Writes "words.bin" when `list` fits the table format. False, with
// "words.bin" untouched, when it does not fit or could not be written.
bool compileWordTable(const WordList& list, std::ostream& out);

#endif  // TARVOC_COMPILER_H_
