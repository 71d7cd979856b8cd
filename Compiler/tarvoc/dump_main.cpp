// tarvoc-dump: writes a word table back out as a word list.
#include <fstream>
#include <iostream>
#include <string>

#include "platform.h"
#include "word_list.h"
#include "word_table.h"

namespace {

constexpr int kFailureStatus = -1;

enum class ReadResult { kOk, kCannotOpen, kReadError };

ReadResult readWholeFile(const std::string& path, std::string* bytes) {
  if (platform::isDirectory(path)) return ReadResult::kCannotOpen;
  std::ifstream in(path, std::ios::in | std::ios::binary);
  if (!in.is_open()) return ReadResult::kCannotOpen;
  // istream::read turns a read error into badbit; a streambuf iterator would
  // let libstdc++'s exception escape instead.
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes->append(buffer, static_cast<std::size_t>(in.gcount()));
  }
  return in.bad() ? ReadResult::kReadError : ReadResult::kOk;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cout << "Usage:\n"
              << "  tarvoc-dump <words.bin>\n";
    return kFailureStatus;
  }
  const std::string source = argv[1];
  std::string bytes;
  switch (readWholeFile(source, &bytes)) {
    case ReadResult::kOk:
      break;
    case ReadResult::kCannotOpen:
      std::cout << "  can't open file: " << source << std::endl;
      return kFailureStatus;
    case ReadResult::kReadError:
      std::cout << "error: can't read file - " << source << std::endl;
      return kFailureStatus;
  }
  WordList list;
  std::string reason;
  if (!readWordTable(bytes, &list, &reason)) {
    std::cout << "error: corrupt word table - " << reason << std::endl;
    return kFailureStatus;
  }
  std::string text;
  appendWordListText(list, &text);
  std::cout << text << std::flush;
  return std::cout ? 0 : kFailureStatus;
}
