// tarvoc-dump: writes a word table back out as a word list.
//
// Its output is meant to be redirected into a list, so every error goes to
// standard error, and a table is checked whole before any of it is written.
#include <cstdio>
#include <string>

#include "compiler.h"
#include "platform.h"
#include "report.h"
#include "word_list.h"
#include "word_table.h"

namespace {

enum class ReadResult { kOk, kCannotOpen, kReadError, kTooLarge };

// Reads the table at `path`, but never more than a table can hold: endless
// or huge input (/dev/zero, a sparse file) is refused at once.
ReadResult readTableFile(const std::string& path, std::string* bytes) {
  if (platform::isDirectory(path)) return ReadResult::kCannotOpen;
  // A C stream: an iostream costs a locale at start-up and half the size of
  // the program.
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return ReadResult::kCannotOpen;
  char buffer[kMaxTableBytes + 1];
  const std::size_t got = std::fread(buffer, 1, sizeof buffer, in);
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  bytes->assign(buffer, got);
  if (failed) return ReadResult::kReadError;
  return got > kMaxTableBytes ? ReadResult::kTooLarge : ReadResult::kOk;
}

// Writes "tarvoc-dump: FILE: TEXT" to standard error and returns the failure
// status. Needs no memory.
int fail(const char* file, const char* text, const char* detail = "") {
  std::fprintf(stderr, "tarvoc-dump: %s: %s%s\n", file, text, detail);
  return kFailureStatus;
}

// The run after the argument check, up to its exit status.
int dump(const char* source, Report* out) {
  std::string bytes;
  switch (readTableFile(source, &bytes)) {
    case ReadResult::kOk:
      break;
    case ReadResult::kCannotOpen:
      return fail(source, "can't open file");
    case ReadResult::kReadError:
      return fail(source, "can't read file");
    case ReadResult::kTooLarge:
      return fail(source, "corrupt word table - larger than 65535 bytes");
  }
  WordList list;
  std::string reason;
  if (!readWordTable(bytes, &list, &reason)) {
    return fail(source, "corrupt word table - ", reason.c_str());
  }
  std::string text;
  appendWordListText(list, &text);
  out->lines(text);
  // A table that another tool made may hold what no list line can; its dump
  // is still worth having, but it compiles to another table.
  int status = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (loadsBackAs(list.word(i), list.translation(i))) continue;
    std::fprintf(stderr,
                 "tarvoc-dump: %s: entry %lu cannot be written as a list line, so the dump "
                 "does not compile back to this table\n",
                 source, static_cast<unsigned long>(i + 1));
    status = 1;
  }
  return status;
}

}  // namespace

int main(int argc, char* argv[]) {
  Report out(stdout);
  if (argc != 2) {
    std::fputs("Usage:\n  tarvoc-dump <words.bin>\n", stderr);
    return kFailureStatus;
  }
  if (answerOption(argv[1], "tarvoc-dump", "tarvoc-dump <words.bin>",
                   "Writes a word table back out as a word list, on standard output.", &out)) {
    return finishRun(&out, "tarvoc-dump", 0);
  }
  // What was held of the list is dropped when memory runs out: a part of a
  // table is no recovery.
  const int status = runOrOutOfMemory([&] { return dump(argv[1], &out); },
                                      [&] { return fail(argv[1], "not enough memory"); });
  if (status == kFailureStatus) return status;
  return finishRun(&out, "tarvoc-dump", status);
}
