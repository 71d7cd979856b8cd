// Table layout. All numbers are unsigned, least-significant byte first.
//
//   table       := count:fixed16 index[count] end:fixed16 strings
//   index       := wordOffset:fixed16 wordLength:fixed8
//   strings     := (word translation)[count]
//
// Offsets count from the start of the file, so the first word starts at
// 3 * count + 4 and `end` equals the file size. Words and translations are
// raw bytes with no terminator; translation i fills the gap between the end
// of word i and the start of word i + 1 (or `end`), and may be empty.
#include "word_table.h"

#include "atomic_file.h"

namespace {

void putFixed8(std::string* dst, std::uint64_t value) {
  dst->push_back(static_cast<char>(value & 0xff));
}

void putFixed16(std::string* dst, std::uint64_t value) {
  putFixed8(dst, value);
  putFixed8(dst, value >> 8);
}

std::uint64_t getFixed16(const std::string& bytes, std::size_t pos) {
  return static_cast<unsigned char>(bytes[pos]) |
         static_cast<unsigned>(static_cast<unsigned char>(bytes[pos + 1]))
             << 8;
}

std::uint64_t indexSize(std::size_t count) { return 3 * count + 4; }

}  // namespace

std::uint64_t wordTableSize(const WordList& list) {
  std::uint64_t size = indexSize(list.words.size());
  for (std::size_t i = 0; i < list.words.size(); ++i) {
    size += list.words[i].size() + list.translations[i].size();
  }
  return size;
}

void encodeWordTable(const WordList& list, std::string* dst) {
  const std::size_t count = list.words.size();
  putFixed16(dst, count);
  std::uint64_t offset = indexSize(count);
  for (std::size_t i = 0; i < count; ++i) {
    putFixed16(dst, offset);
    putFixed8(dst, list.words[i].size());
    offset += list.words[i].size() + list.translations[i].size();
  }
  putFixed16(dst, offset);
  for (std::size_t i = 0; i < count; ++i) {
    dst->append(list.words[i]);
    dst->append(list.translations[i]);
  }
}

bool writeWordTable(const WordList& list) {
  std::string table;
  encodeWordTable(list, &table);
  return writeFileAtomically("words.bin", table, false);
}

bool readWordTable(const std::string& bytes, WordList* list,
                   std::string* reason) {
  list->words.clear();
  list->translations.clear();
  if (bytes.size() < indexSize(0)) {
    *reason = "shorter than 4 bytes";
    return false;
  }
  const std::size_t count = getFixed16(bytes, 0);
  if (indexSize(count) > bytes.size()) {
    *reason = "index of " + std::to_string(count) +
              " entries does not fit the file";
    return false;
  }
  const std::uint64_t end = getFixed16(bytes, 2 + 3 * count);
  if (end != bytes.size()) {
    *reason = "end offset " + std::to_string(end) + " is not the file size " +
              std::to_string(bytes.size());
    return false;
  }
  // The string area starts right after the index; with no entries it must
  // also be empty, or bytes would ride along that no entry accounts for.
  const std::uint64_t stringStart = count > 0 ? getFixed16(bytes, 2) : end;
  if (stringStart != indexSize(count)) {
    *reason = count > 0 ? "first word does not start right after the index"
                        : "bytes after the index of a table with no entries";
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::string entry = "entry " + std::to_string(i + 1);
    const std::uint64_t offset = getFixed16(bytes, 2 + 3 * i);
    const std::uint64_t length = static_cast<unsigned char>(bytes[4 + 3 * i]);
    const std::uint64_t next =
        i + 1 < count ? getFixed16(bytes, 2 + 3 * (i + 1)) : end;
    if (length == 0) {
      *reason = "empty word at " + entry;
      return false;
    }
    if (i + 1 < count && next < offset) {
      *reason = "offset of entry " + std::to_string(i + 2) + " goes backwards";
      return false;
    }
    if (next > end) {
      *reason = "offset of entry " + std::to_string(i + 2) + " is past the end";
      return false;
    }
    if (offset + length > next) {
      *reason = "word of " + entry +
                (i + 1 < count ? " runs into the next entry"
                               : " runs past the end");
      return false;
    }
    list->words.push_back(bytes.substr(offset, length));
    list->translations.push_back(
        bytes.substr(offset + length, next - offset - length));
  }
  return true;
}
