#include "table_dump.h"

#include <cstdio>

#include "list_format.h"
#include "platform.h"
#include "word_table.h"

Failure readTableFile(const std::string& path, std::string* bytes) {
  // A C stream: an iostream costs a locale at start-up and half the size of
  // the program.
  std::FILE* in = nullptr;
  const Failure opened = platform::openToRead(path, &in);
  if (!opened.ok()) return opened;
  bytes->resize(kMaxTableBytes + 1);
  const std::size_t got = std::fread(&(*bytes)[0], 1, bytes->size(), in);
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  bytes->resize(got);
  if (failed) return Failure::of(Failure::Cause::kCannotRead, path);
  if (got > kMaxTableBytes) return Failure::corruptTable("larger than 65535 bytes");
  return Failure();
}

Failure decodeTable(std::string_view bytes, WordList* list) {
  const Failure decoded = readWordTable(bytes, list);
  if (decoded.ok()) return decoded;
  std::uint64_t claimed = 0;
  if (startsAsWordTable(bytes, &claimed) && claimed > bytes.size()) {
    return Failure::corruptTable("cut short: " + std::to_string(bytes.size()) + " bytes of " + std::to_string(claimed));
  }
  if (bytes.find('\t') != std::string_view::npos && bytes.find_first_of("\r\n") != std::string_view::npos) {
    return Failure::corruptTable("this is a word list, not a table");
  }
  return decoded;
}

DumpFaults dumpFaults(const WordList& list) {
  DumpFaults faults;
  std::string text;
  writeListText(list, [&text](std::string_view piece) {
    text += piece;
    return true;
  });
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!loadsBackAs(list.word(i), list.translation(i))) faults.unwritable.push_back(i + 1);
  }
  faults.crLineEnds = hasCrLineEnds(text);
  return faults;
}
