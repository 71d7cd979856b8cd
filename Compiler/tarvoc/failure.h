// Why an operation failed, as it travels up from the platform layer to the
// driver, which alone formats it (failureReason in report.h) and prints it.
#ifndef TARVOC_FAILURE_H_
#define TARVOC_FAILURE_H_

#include <string>
#include <utility>

struct Failure {
  enum class Cause {
    kNone,            // nothing failed
    kSystem,          // `error` holds the system's errno value
    kCannotRead,      // reading failed part way
    kReadOnlyFile,    // Windows' read-only attribute
    kIsDevice,        // a device that reading would wait on or never end
    kNotRegularList,  // a cleaned list beside a list that is no regular file
    kCorruptTable,    // `detail` says what is wrong with the table
  };

  Cause cause = Cause::kNone;
  int error = 0;       // for kSystem
  std::string path;    // the file it failed on
  std::string detail;  // for kCorruptTable

  bool ok() const { return cause == Cause::kNone; }

  static Failure system(int error, std::string path) { return {Cause::kSystem, error, std::move(path), {}}; }
  static Failure of(Cause cause, std::string path) { return {cause, 0, std::move(path), {}}; }
  static Failure corruptTable(std::string detail) { return {Cause::kCorruptTable, 0, {}, std::move(detail)}; }
};

#endif  // TARVOC_FAILURE_H_
