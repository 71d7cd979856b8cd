// tarvoc-dump: writes a word table back out as a word list.
#include <cstdio>
#include <string>

#include "compiler.h"
#include "output_buffer.h"
#include "platform.h"
#include "word_list.h"
#include "word_table.h"

namespace {

enum class ReadResult { kOk, kCannotOpen, kReadError };

ReadResult readWholeFile(const std::string& path, std::string* bytes) {
  if (platform::isDirectory(path)) return ReadResult::kCannotOpen;
  // A C stream: an iostream costs a locale at start-up and half the size of
  // the program.
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return ReadResult::kCannotOpen;
  char buffer[1 << 16];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes->append(buffer, got);
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  return failed ? ReadResult::kReadError : ReadResult::kOk;
}

// The run up to its exit status, all messages in `out`.
int dump(int argc, char* argv[], OutputBuffer* out) {
  if (argc != 2) {
    out->append("Usage:\n  tarvoc-dump <words.bin>\n");
    return kFailureStatus;
  }
  const std::string source = argv[1];
  std::string bytes;
  switch (readWholeFile(source, &bytes)) {
    case ReadResult::kOk:
      break;
    case ReadResult::kCannotOpen:
      out->line("  can't open file: ", source);
      return kFailureStatus;
    case ReadResult::kReadError:
      out->line("error: can't read file - ", source);
      return kFailureStatus;
  }
  WordList list;
  std::string reason;
  if (!readWordTable(bytes, &list, &reason)) {
    out->line("error: corrupt word table - ", reason);
    return kFailureStatus;
  }
  appendWordListText(list, out);
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  OutputBuffer out(stdout);
  const int status = dump(argc, argv, &out);
  return finishRun(&out, "tarvoc-dump", status);
}
