// What the programs share around their runs: the failure status, the
// options that only answer, the end of a run and running out of memory.
#ifndef TARVOC_FRAME_H_
#define TARVOC_FRAME_H_

#include <new>
#include <stdexcept>
#include <initializer_list>
#include <string>
#include <string_view>

#include "report.h"

// The exit status of a usage error or of any failed stage.
constexpr int kFailureStatus = -1;

// Readies the process for a run: a reader of the report that goes away
// makes a failed write, not the end of the process, and on Windows a
// console shows the report's UTF-8 until the Frame ends. Redirected output
// is unchanged. One at a time, in main.
class Frame {
 public:
  explicit Frame(const char* program);
  ~Frame();
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  // The report, to standard output.
  Report* out() { return &out_; }

  // Writes "Usage:" and `usage`, indented, to `to`: out() or, for
  // tarvoc-dump, whose standard output is meant for a list, standard error.
  void printUsage(const char* usage, bool toStandardError = false);

  // Writes "PROGRAM: " and `pieces` as a line to standard error, without
  // needing memory, and returns the failure status.
  int fail(std::initializer_list<std::string_view> pieces);

  // For tarvoc-check, tarvoc-dump and tarvoc-import, whose argument may be
  // an option: when `arg` is exactly "--help" or "--version" (or, on Windows, "/?"),
  // writes the usage (`usage`), what the program does (`about`,
  // one or more lines) and where its manual is, or its name and version, and
  // returns true. Any other argument is a file's name.
  bool answerOption(const std::string& arg, const char* usage, const char* about);

  // True when `arg` asks for the usage as the platform's commands are asked
  // ("/?" on Windows; never elsewhere, where it is a file's name).
  static bool asksForUsage(const std::string& arg);

  // Writes where the program's manual is, as a line of the usage.
  void printManualHint();

  // Flushes the report and returns `status`, or, when the report could not
  // be completely written, says so on standard error and returns
  // kFailureStatus.
  int finish(int status);

  // Returns finish(run()), or, when an allocation failed on the way
  // (std::bad_alloc, or std::length_error for more than a container can
  // hold: the library's ways to say that memory ran out), outOfMemory().
  // By then the run's files are closed and its temporary file removed.
  template <typename Run, typename OutOfMemory>
  int run(const Run& run, const OutOfMemory& outOfMemory) {
    try {
      return finish(run());
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    return outOfMemory();
  }

  // Writes out the report so far, then "error: not enough memory - " and
  // `source` as a line, without needing memory, and returns finish's status
  // for a failure. For when an allocation has failed.
  int outOfMemory(const char* source);

 private:
  const char* program_;
  Report out_;
  Report err_;
};

#endif  // TARVOC_FRAME_H_
