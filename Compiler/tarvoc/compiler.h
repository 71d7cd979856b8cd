// The stages of a tarvoc run. Each writes its own messages to `out` and
// returns false when the run must end with a failure status.
#ifndef TARVOC_COMPILER_H_
#define TARVOC_COMPILER_H_

#include <new>
#include <stdexcept>
#include <string>

#include "line_reader.h"
#include "report.h"
#include "word_list.h"

// The exit status of a usage error or of any failed stage.
constexpr int kFailureStatus = -1;

// Writes the banner and the usage text.
void printUsage(Report* out);

// For tarvoc-check and tarvoc-dump, whose one argument may be an option:
// when `arg` is exactly "--help" or "--version", writes the usage (`usage`,
// one line), what `program` does (`about`, one line) and where its manual
// is, or its name and version, and returns true. Any other argument is a
// file's name.
bool answerOption(const std::string& arg, const char* program, const char* usage,
                  const char* about, Report* out);

// Opens the word list at `source`. False when it cannot be opened or is
// UTF-16 or UTF-32 text.
bool openWordList(const std::string& source, LineReader* reader,
                  Report* out);

// False, saying so, when the list at `source` is one of the files the run
// would replace: "words.bin" or its cleaned list.
bool checkNotAnOutput(const std::string& source, Report* out);

// Loads every line of `reader` into *list, closes the reader and reports the
// entry count. False when reading failed or the lines end in CR alone, in
// which case no count is reported.
bool readWordList(const std::string& source, LineReader* reader,
                  WordList* list, Report* out);

// Resolves duplicates, drops the exact repeats and, when it dropped any,
// writes the cleaned word list. False when that list could not be written;
// the entries are resolved either way.
bool removeDuplicates(const std::string& source, WordList* list,
                      Report* out);

// Writes "words.bin" when `list` fits the table format. False, with
// "words.bin" untouched, when it does not fit or could not be written.
bool compileWordTable(const WordList& list, Report* out);

// Flushes the report and returns `status`, or, when the report could not be
// completely written, says so on standard error and returns kFailureStatus.
int finishRun(Report* out, const char* program, int status);

// Returns run(), or, when an allocation failed on the way (std::bad_alloc, or
// std::length_error for more than a container can hold: the library's ways
// to say that memory ran out), outOfMemory(). By then the run's files are
// closed and its temporary file removed.
template <typename Run, typename OutOfMemory>
int runOrOutOfMemory(const Run& run, const OutOfMemory& outOfMemory) {
  try {
    return run();
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return outOfMemory();
}

// Writes out the report so far, then "error: not enough memory - " and
// `source` as a line, without needing memory, and returns kFailureStatus,
// or finishRun's status when the report could not be written. For when an
// allocation has failed.
int outOfMemory(Report* out, const char* program, const char* source);

#endif  // TARVOC_COMPILER_H_
