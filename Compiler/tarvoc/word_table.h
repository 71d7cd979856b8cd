// The binary word table that the app loads: its format's limits, encoding,
// decoding and fit. Where the file goes is output_files'.
#ifndef TARVOC_WORD_TABLE_H_
#define TARVOC_WORD_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "failure.h"
#include "word_list.h"

// The format's limits: a word's length is one byte, and every offset and
// the entry count are two bytes.
constexpr std::uint64_t kMaxEntries = 65535;
constexpr std::size_t kMaxWordBytes = 255;
constexpr std::uint64_t kMaxTableBytes = 65535;

// The bytes before a table's strings: the count, an index entry each, the
// end offset.
constexpr std::uint64_t indexBytes(std::uint64_t entries) { return 3 * entries + 4; }

// The size of a table as entries go in, exact even past the limits.
struct TableSize {
  std::uint64_t entries = 0;
  std::uint64_t stringBytes = 0;  // words and translations together

  void add(std::uint64_t entryBytes) {
    ++entries;
    stringBytes += entryBytes;
  }
  std::uint64_t bytes() const { return indexBytes(entries) + stringBytes; }
  // True when the count and every offset fit their fields.
  bool fits() const { return entries <= kMaxEntries && bytes() <= kMaxTableBytes; }
};

// Entries taken one by one, as a list is written, against the table's
// limits: add() says where a word is too long, and where the table passes
// its size, which is where tarvoc-check splits the list. A repeat of an
// entry since the last such place takes no room, as tarvoc drops it;
// entries are told apart by a hash of their bytes.
class TableLimits {
 public:
  struct Passed {
    bool longWord = false;
    bool table = false;
  };
  Passed add(std::string_view word, std::string_view translation);

 private:
  std::unordered_set<std::size_t> part_;
  TableSize size_;
};

// Whether `list` makes a table: the entries whose words are too long for
// it (in list order), its size, and whether it fits, words and size.
struct TableFit {
  std::vector<std::size_t> longWords;
  TableSize size;
  bool fits;
};
TableFit fitOf(const WordList& list);

// Appends the table for `list` to *dst. Numbers that exceed the limits above
// are cut to their fields' widths, so callers check the limits first.
void encodeWordTable(const WordList& list, std::string* dst);

// True when `bytes`, a file's first bytes, begin as a table's index does:
// a count N of 1 or more with an index that fits the format, the first word
// right after the index, and the first min(N, 16) index entries in `bytes`,
// each with a word of 1 to 255 bytes that starts no earlier than the end of
// the word before. No text starts so: a table cut short is still known.
// *claimed, when given, gets the size that the index claims for the file:
// its end offset, or, before that is in `bytes`, the least the entries read
// need.
bool startsAsWordTable(std::string_view bytes, std::uint64_t* claimed = nullptr);

// Decodes and fully validates a table into *list. Fails as a corrupt table,
// with a short reason, when `bytes` is not a well-formed table; *list is
// then unspecified.
Failure readWordTable(std::string_view bytes, WordList* list);

#endif  // TARVOC_WORD_TABLE_H_
