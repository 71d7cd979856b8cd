// The loaded vocabulary and the rule that turns word list lines into entries.
#ifndef TARVOC_WORD_LIST_H_
#define TARVOC_WORD_LIST_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LineReader;
class OutputBuffer;

// The entries in list order. Their bytes sit end to end in one buffer, word
// then translation, so loading allocates per block, not per entry. Loaded
// words are never empty, so an empty word marks an entry that duplicate
// resolution dropped.
class WordList {
 public:
  WordList() = default;
  WordList(const WordList& other);
  WordList& operator=(const WordList& other);
  WordList(WordList&&) = default;
  WordList& operator=(WordList&&) = default;

  std::size_t size() const { return entries_.size(); }
  std::string_view word(std::size_t i) const {
    return std::string_view(bytes_.get() + entries_[i].start,
                            entries_[i].wordBytes);
  }
  std::string_view translation(std::size_t i) const {
    const Entry& e = entries_[i];
    return std::string_view(bytes_.get() + e.start + e.wordBytes,
                            e.translationBytes);
  }
  // Word and translation together, as the table stores them.
  std::string_view entryBytes(std::size_t i) const {
    const Entry& e = entries_[i];
    return std::string_view(bytes_.get() + e.start,
                            std::size_t{e.wordBytes} + e.translationBytes);
  }
  // Appends the entries' bytes in order, as entryBytes would one by one, in
  // one copy per run of entries that lie side by side.
  void appendAllBytes(std::string* dst) const;
  void appendAllBytes(OutputBuffer* dst) const;

  // Appends an entry. Returns false, adding nothing, past the limits of
  // 2^32 - 1 entries and of 2^32 - 1 bytes a word or translation.
  bool add(std::string_view word, std::string_view translation);
  // Appends the entries of `lines`, whole lines as LineReader::nextLines
  // gives them: one per line that is not blank, as splitEntry splits the
  // line trimmed of blanks. Returns false as add does, keeping the entries
  // of the lines before.
  bool addLines(std::string_view lines);
  // Empties entry i's word and translation.
  void drop(std::size_t i) { entries_[i].wordBytes = entries_[i].translationBytes = 0; }
  // Keeps exactly the entries whose word is not empty, in their order.
  void removeDropped();
  // Room for `entries` entries of `bytes` bytes in all.
  void reserve(std::size_t entries, std::size_t bytes);

 private:
  struct Entry {
    std::size_t start;
    std::uint32_t wordBytes;
    std::uint32_t translationBytes;
  };
  // Only the first used_ bytes count: the rest is room, so an entry is one
  // copy, without the bookkeeping of an append.
  std::unique_ptr<char[]> bytes_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
  std::vector<Entry> entries_;
};

// Splits a line, already trimmed of blanks, into its entry: the first
// TAB-separated field is the word, the second the translation (empty when
// missing), each trimmed of blanks; further fields are ignored.
void splitEntry(std::string_view line, std::string_view* word,
                std::string_view* translation);

// Sees each line as loadWordList turns it into an entry.
class LineObserver {
 public:
  virtual ~LineObserver() = default;
  // `line` is trimmed of blanks and valid only during the call; `number` is
  // its physical line in the input, counted from 1.
  virtual void sawLine(std::string_view line, std::size_t number) = 0;
};

// Appends one entry per line that `reader` yields, telling `observer` (when
// not null) of each line. Returns false when reading failed before the end
// of the input or the list is past WordList's limits; the entries read so
// far stay.
bool loadWordList(LineReader* reader, WordList* list,
                  LineObserver* observer = nullptr);

// True when the entry (`word`, `translation`), written as a word list line,
// loads back as this same entry: the word is not empty, neither field holds
// a TAB or an LF or starts or ends with a blank, and, on Windows, where a
// list is read in text mode, neither holds a 0x1A byte, which ends it.
bool loadsBackAs(std::string_view word, std::string_view translation);

// Appends `list` in word list form, which loads back to the same entries:
// per entry the word, three TABs, the translation and an LF. When the first
// word starts with the bytes of a byte order mark (UTF-8, UTF-16 or UTF-32),
// a UTF-8 byte order mark goes first, so that reading skips that one and
// keeps the word whole.
void appendWordListText(const WordList& list, OutputBuffer* out);

#endif  // TARVOC_WORD_LIST_H_
