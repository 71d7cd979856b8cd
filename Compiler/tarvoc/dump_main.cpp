// tarvoc-dump: writes a word table back out as a word list.
//
// Its output is meant to be redirected into a list, so every error goes to
// standard error, and a table is checked whole before any of it is written.
#include <cstdio>
#include <string>
#include <string_view>

#include "frame.h"
#include "line_reader.h"
#include "list_line.h"
#include "report.h"
#include "word_list.h"
#include "word_table.h"

namespace {

constexpr char kUsage[] = "tarvoc-dump <words.bin>";

enum class ReadResult { kOk, kCannotOpen, kReadError, kTooLarge };

// Reads the table at `path`, but never more than a table can hold: endless
// or huge input (/dev/zero, a sparse file) is refused at once. On failure to
// open, *error says why.
ReadResult readTableFile(const std::string& path, std::string* bytes, int* error) {
  // A C stream: an iostream costs a locale at start-up and half the size of
  // the program.
  std::FILE* in = openToRead(path, error);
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

// True when `bytes`, no table, read as a list would: a TAB and line ends.
bool readsAsList(std::string_view bytes) {
  return bytes.find('\t') != std::string_view::npos && bytes.find_first_of("\r\n") != std::string_view::npos;
}

// True when `text`, a whole list, would be refused for its CR line ends.
bool dumpHasCrLineEnds(std::string_view text) {
  std::size_t loneCrs = 0;
  std::size_t lineFeeds = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t lf = text.find('\n', start);
    const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
    loneCrs += loneCrsIn(text.substr(start, end - start));
    lineFeeds += lf != std::string_view::npos;
    start = end + 1;
  }
  return hasCrLineEnds(loneCrs, lineFeeds);
}

// The run after the argument check, up to its exit status.
int dump(const char* source, Report* out) {
  std::string bytes;
  int error = 0;
  switch (readTableFile(source, &bytes, &error)) {
    case ReadResult::kOk:
      break;
    case ReadResult::kCannotOpen:
      return fail(source, "can't open file", failureReason(error, source).c_str());
    case ReadResult::kReadError:
      return fail(source, "can't read file");
    case ReadResult::kTooLarge:
      return fail(source, "corrupt word table - larger than 65535 bytes");
  }
  WordList list;
  std::string reason;
  if (!readWordTable(bytes, &list, &reason)) {
    std::uint64_t claimed = 0;
    if (startsAsWordTable(bytes, &claimed) && claimed > bytes.size()) {
      const std::string sizes = std::to_string(bytes.size()) + " bytes of " + std::to_string(claimed);
      return fail(source, "corrupt word table - cut short: ", sizes.c_str());
    }
    if (readsAsList(bytes)) return fail(source, "corrupt word table - this is a word list, not a table");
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
  if (dumpHasCrLineEnds(text)) {
    std::fprintf(stderr,
                 "tarvoc-dump: %s: the dump has CR line ends, so it does not compile back to this table\n",
                 source);
    status = 1;
  }
  return status;
}

}  // namespace

int main(int argc, char* argv[]) {
  Frame frame("tarvoc-dump");
  if (argc != 2) {
    std::fprintf(stderr, "Usage:\n  %s\n", kUsage);
    return kFailureStatus;
  }
  if (frame.answerOption(argv[1], kUsage,
                         "Writes a word table back out as a word list, on standard output.\n")) {
    return frame.finish(0);
  }
  // What was held of the list is dropped when memory runs out: a part of a
  // table is no recovery.
  const int status = frame.run([&] { return dump(argv[1], frame.out()); },
                               [&] { return fail(argv[1], "not enough memory"); });
  return status;
}
