// The binary word table "words.bin" that the app loads.
#ifndef TARVOC_WORD_TABLE_H_
#define TARVOC_WORD_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "word_list.h"

// The format's limits: a word's length is one byte, and every offset and
// the entry count are two bytes.
constexpr std::uint64_t kMaxEntries = 65535;
constexpr std::size_t kMaxWordBytes = 255;
constexpr std::uint64_t kMaxTableBytes = 65535;

// The size in bytes of a table of `entries` entries whose words and
// translations take `stringBytes` bytes, exact even past the limits.
std::uint64_t wordTableSize(std::uint64_t entries, std::uint64_t stringBytes);

// The size in bytes of the table for `list`, exact even past the limits.
std::uint64_t wordTableSize(const WordList& list);

// True when a word of `wordBytes` bytes fits the table format.
bool wordFits(std::size_t wordBytes);

// True when `entries` entries whose words and translations take
// `stringBytes` bytes fit one table's count and offsets; the words' own
// limit is wordFits'.
bool tableFits(std::uint64_t entries, std::uint64_t stringBytes);

// True when every word of `list` fits and so does the whole table.
bool fitsWordTable(const WordList& list);

// Appends the table for `list` to *dst. Numbers that exceed the limits above
// are cut to their fields' widths, so callers check the limits first.
void encodeWordTable(const WordList& list, std::string* dst);

// Writes the table for `list` to "words.bin" in the current directory.
// Returns false when it could not be completely written; "words.bin" then
// stays exactly as it was.
bool writeWordTable(const WordList& list);

// Decodes and fully validates a table. Returns false with a short reason in
// *reason when `bytes` is not a well-formed table; *list is then unspecified.
bool readWordTable(const std::string& bytes, WordList* list,
                   std::string* reason);

#endif  // TARVOC_WORD_TABLE_H_
