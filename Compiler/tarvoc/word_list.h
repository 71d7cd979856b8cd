// The loaded vocabulary and the rule that turns word list lines into entries.
#ifndef TARVOC_WORD_LIST_H_
#define TARVOC_WORD_LIST_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "line_reader.h"
#include "text_fields.h"

// The entries in list order. Their bytes sit end to end in one string, word
// then translation. Loaded words are never empty, so an empty word marks an
// entry that duplicate resolution dropped.
class WordList {
 public:
  std::size_t size() const { return entries_.size(); }
  std::string_view word(std::size_t i) const {
    return std::string_view(bytes_).substr(entries_[i].start, entries_[i].wordBytes);
  }
  std::string_view translation(std::size_t i) const {
    const Entry& e = entries_[i];
    return std::string_view(bytes_).substr(e.start + e.wordBytes, e.translationBytes);
  }
  // Word and translation together, as the table stores them.
  std::string_view entryBytes(std::size_t i) const {
    const Entry& e = entries_[i];
    return std::string_view(bytes_).substr(e.start, std::size_t{e.wordBytes} + e.translationBytes);
  }

  // Appends an entry. Returns false, adding nothing, past the limits of
  // 2^32 - 1 entry and of 2^32 - 1 bytes a word or translation.
  bool add(std::string_view word, std::string_view translation);
  // Empties entry i's word and translation.
  void drop(std::size_t i) { entries_[i].wordBytes = entries_[i].translationBytes = 0; }
  // Keeps exactly the entries whose word is not empty, in their order.
  void removeDropped();

 private:
  struct Entry {
    std::size_t start;
    std::uint32_t wordBytes;
    std::uint32_t translationBytes;
  };
  std::string bytes_;
  std::vector<Entry> entries_;
};

// What separates the fields of a line: TAB alone.
inline constexpr std::string_view kFieldDelimiters = "\t";

// Appends one entry per line that `reader` yields: field 1 of the line is the
// word and field 2 the translation, each trimmed of blanks. Calls
// `sawLine(line)` with the trimmed line after each entry is added, while the
// reader still holds it. Returns false when reading failed before the end of the input or the
// list is past WordList's limits; the entries read so far stay.
template <typename SawLine>
bool loadWordList(LineReader* reader, WordList* list, const SawLine& sawLine) {
  std::string_view line;
  while (reader->nextLine(&line)) {
    const std::string_view word = getField(kFieldDelimiters, 1, line);
    // Field 2 of the line is field 1 of what follows field 1, so the line is
    // scanned once.
    const std::string_view rest =
        word.empty() ? std::string_view() : line.substr(static_cast<std::size_t>(word.data() + word.size() - line.data()));
    if (!list->add(trimBlanks(word), trimBlanks(getField(kFieldDelimiters, 1, rest)))) return false;
    sawLine(line);
  }
  return !reader->failed();
}

inline bool loadWordList(LineReader* reader, WordList* list) {
  return loadWordList(reader, list, [](std::string_view) {});
}

// Appends every entry of `list` as list lines, marked as needed: a whole
// list that loads back as `list`. `out` starts empty.
void appendWordListText(const WordList& list, std::string* out);

#endif  // TARVOC_WORD_LIST_H_
