// The loaded vocabulary: the driver's entries, in list order.
#ifndef TARVOC_WORD_LIST_H_
#define TARVOC_WORD_LIST_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

#endif  // TARVOC_WORD_LIST_H_
