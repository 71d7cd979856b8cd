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

// Opens the word list at `source`. False when it cannot be opened, starts
// as a word table does (whole or cut short) rather than a list, or is
// UTF-16 or UTF-32 text. tarvoc's
// "can't open file" stays as it always was; tarvoc-check's, `withReason`,
// ends with the reason.
bool openWordList(const std::string& source, LineReader* reader, Report* out,
                  bool withReason = false);

// What tarvoc makes of a list once `reader` has read it and `loaded` is
// loadWordList's result: the first that holds of a failed read, NUL bytes
// (no text), CR line ends, a lone CR among LF line ends, and text after a
// 0x1A end mark; else kFine.
enum class ReadVerdict { kFine, kCannotRead, kNotText, kCrLineEnds, kCrInside, kTextAfterEndMark };
ReadVerdict readVerdict(const LineReader& reader, bool loaded);

// True when `verdict` leaves lines to check: the list read whole, as
// text, its lines ending in LF. Else false, with tarvoc's message for the
// list named `source` written to `out`.
bool readWhole(const std::string& source, ReadVerdict verdict, Report* out);

// Loads every line of `reader` into *list, closes the reader and reports the
// entry count. False, with no count reported, when the list is refused
// (readVerdict).
bool readWordList(const std::string& source, LineReader* reader, WordList* list, Report* out);

// What removeDuplicates did about the cleaned list.
enum class Cleaned { kNotNeeded, kWritten, kFailed };

// Resolves duplicates, drops the exact repeats and, when it dropped any,
// writes the cleaned word list beside `source`, unless the list was not
// read `fromRegularFile` (a pipe or a device has no folder of lists to
// write into). The entries are resolved either way.
Cleaned removeDuplicates(const std::string& source, bool fromRegularFile, WordList* list, Report* out);

// Writes the word table when `list` fits its format. False, with the table
// untouched, when it does not fit or could not be written.
bool compileWordTable(const std::string& source, const WordList& list, Report* out);

#endif  // TARVOC_COMPILER_H_
