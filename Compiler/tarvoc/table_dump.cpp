#include "table_dump.h"

#include "list_format.h"
#include "platform.h"
#include "word_table.h"

Failure readTableFile(const std::string& path, std::string* bytes) {
  const Failure read = platform::readFile(path, bytes, kMaxTableBytes);
  if (!read.ok()) return read;
  if (bytes->size() > kMaxTableBytes) return Failure::corruptTable("larger than 65535 bytes");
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
