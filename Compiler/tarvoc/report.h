// The messages of a run, on their way to a C stream in whole lines.
#ifndef TARVOC_REPORT_H_
#define TARVOC_REPORT_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "failure.h"

class Report {
 public:
  // The largest write that a pipe takes whole: runs that share a pipe or a
  // log never tear each other's lines.
  static constexpr std::size_t kMaxWriteBytes = 4096;

  // Writes to `stream`, which the caller owns, and makes it unbuffered and,
  // on Windows, binary: this is its buffer and it writes the CR LF line ends
  // itself, so that it knows the size of each write. Call it before any
  // other output to the stream.
  explicit Report(std::FILE* stream);
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  // Writes `pieces` and an LF as one line. Each write to the stream holds
  // whole lines and at most kMaxWriteBytes bytes, line ends as written; a
  // longer line goes in writes of its own. Needs no memory, so it serves
  // when an allocation has failed.
  void line(std::initializer_list<std::string_view> pieces) { line(pieces.begin(), pieces.size()); }
  void line(const std::string_view* pieces, std::size_t count);

  // Writes `lines`, whole lines that each end in an LF, as line() would.
  void lines(std::string_view lines);

  // Writes out what is held. Returns false when any write to the stream has
  // failed so far, this one included; after the first failure nothing more
  // is written.
  bool flush();

 private:
  // The size of `text` once written, line ends as the platform's.
  static std::size_t writtenSize(std::string_view text);
  // Appends `text` to what is held, line ends as the platform's; a line
  // too long to hold goes straight to the stream.
  void hold(std::string_view text);
  // Appends `bytes` as they are to what is held, or writes them when the
  // line goes straight out.
  void put(std::string_view bytes);
  void write(std::string_view bytes);

  std::FILE* stream_;
  // Never more: so holding a line needs no memory, and a run that runs out
  // of it never writes half a line.
  char held_[kMaxWriteBytes];
  std::size_t heldBytes_ = 0;
  bool direct_ = false;  // the line being written goes straight out
  bool failed_ = false;
};

// `word` as our own messages quote it: whole up to 64 bytes, else its first
// 64 bytes (fewer, to end before a UTF-8 character that byte 65 is inside
// of), "..." and " (N bytes)", so that a huge word cannot flood a log.
std::string shownWord(std::string_view word);

// `n` and the noun for it, as our messages count: "1 entry", "2 entries".
std::string counted(std::uint64_t n, const char* one, const char* many);

// Why a file could not be opened or written, as our messages end:
// " (disk full)", " (permission denied)", " (read-only)" and so on;
// " (no such directory)" when a directory on the failure's path is missing.
// Other system errors give the system's own text in lower case; a corrupt
// table gives " - " and what is wrong with it.
std::string failureReason(const Failure& failure);

#endif  // TARVOC_REPORT_H_
