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

#include <algorithm>
#include <functional>


namespace {

std::uint64_t getFixed16(std::string_view bytes, std::size_t pos) {
  return static_cast<unsigned char>(bytes[pos]) |
         static_cast<unsigned>(static_cast<unsigned char>(bytes[pos + 1]))
             << 8;
}

void putFixed16(std::string* dst, std::uint64_t value) {
  dst->push_back(static_cast<char>(value & 0xff));
  dst->push_back(static_cast<char>((value >> 8) & 0xff));
}

}  // namespace

TableLimits::Passed TableLimits::add(std::string_view word, std::string_view translation) {
  Passed passed;
  passed.longWord = word.size() > kMaxWordBytes;
  // The two halves' hashes combined, as a hash of the pair.
  const std::hash<std::string_view> hash;
  const std::size_t key = hash(word) * 1000003u ^ hash(translation);
  if (!part_.insert(key).second) return passed;
  const std::uint64_t bytes = word.size() + translation.size();
  TableSize grown = size_;
  grown.add(bytes);
  if (grown.fits()) {
    size_ = grown;
    return passed;
  }
  passed.table = true;
  part_ = {key};
  size_ = TableSize();
  size_.add(bytes);
  return passed;
}

TableFit fitOf(const WordList& list) {
  TableFit fit;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list.word(i).size() > kMaxWordBytes) fit.longWords.push_back(i);
    fit.size.add(list.entryBytes(i).size());
  }
  fit.fits = fit.longWords.empty() && fit.size.fits();
  return fit;
}

void encodeWordTable(const WordList& list, std::string* dst) {
  const std::size_t count = list.size();
  putFixed16(dst, count);
  std::uint64_t offset = indexBytes(count);
  for (std::size_t i = 0; i < count; ++i) {
    putFixed16(dst, offset);
    dst->push_back(static_cast<char>(list.word(i).size() & 0xff));
    offset += list.entryBytes(i).size();
  }
  putFixed16(dst, offset);
  for (std::size_t i = 0; i < count; ++i) *dst += list.entryBytes(i);
}

bool startsAsWordTable(std::string_view bytes, std::uint64_t* claimed) {
  if (bytes.size() < 5) return false;
  const std::uint64_t count = getFixed16(bytes, 0);
  if (count == 0 || indexBytes(count) > kMaxTableBytes) return false;
  const std::size_t seen = static_cast<std::size_t>(std::min<std::uint64_t>(count, 16));
  if (bytes.size() < 2 + 3 * seen) return false;
  std::uint64_t wordEnd = indexBytes(count);
  for (std::size_t i = 0; i < seen; ++i) {
    const std::uint64_t offset = getFixed16(bytes, 2 + 3 * i);
    const std::uint64_t length = static_cast<unsigned char>(bytes[4 + 3 * i]);
    if ((i == 0 ? offset != wordEnd : offset < wordEnd) || length == 0) return false;
    wordEnd = offset + length;
  }
  if (claimed != nullptr) {
    *claimed = bytes.size() >= indexBytes(count) ? getFixed16(bytes, 2 + 3 * count) : wordEnd;
  }
  return true;
}

Failure readWordTable(std::string_view bytes, WordList* list) {
  *list = WordList();
  if (bytes.size() < indexBytes(0)) {
    return Failure::corruptTable("shorter than 4 bytes");
  }
  const std::size_t count = getFixed16(bytes, 0);
  if (indexBytes(count) > bytes.size()) {
    return Failure::corruptTable("index of " + std::to_string(count) +
              " entries does not fit the file");
  }
  const std::uint64_t end = getFixed16(bytes, 2 + 3 * count);
  if (end != bytes.size()) {
    return Failure::corruptTable("end offset " + std::to_string(end) + " is not the file size " +
              std::to_string(bytes.size()));
  }
  // The string area starts right after the index; with no entries it must
  // also be empty, or bytes would ride along that no entry accounts for.
  const std::uint64_t stringStart = count > 0 ? getFixed16(bytes, 2) : end;
  if (stringStart != indexBytes(count)) {
    return Failure::corruptTable(count > 0 ? "first word does not start right after the index"
                        : "bytes after the index of a table with no entries");
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::string entry = "entry " + std::to_string(i + 1);
    const std::uint64_t offset = getFixed16(bytes, 2 + 3 * i);
    const std::uint64_t length = static_cast<unsigned char>(bytes[4 + 3 * i]);
    const std::uint64_t next =
        i + 1 < count ? getFixed16(bytes, 2 + 3 * (i + 1)) : end;
    if (length == 0) {
      return Failure::corruptTable("empty word at " + entry);
    }
    if (i + 1 < count && next < offset) {
      return Failure::corruptTable("offset of entry " + std::to_string(i + 2) + " goes backwards");
    }
    if (next > end) {
      return Failure::corruptTable("offset of entry " + std::to_string(i + 2) + " is past the end");
    }
    if (offset + length > next) {
      return Failure::corruptTable("word of " + entry +
                (i + 1 < count ? " runs into the next entry"
                               : " runs past the end"));
    }
    list->add(bytes.substr(offset, length),
              bytes.substr(offset + length, next - offset - length));
  }
  return Failure();
}
