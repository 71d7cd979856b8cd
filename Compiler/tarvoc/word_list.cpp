#include "word_list.h"

#include <cstring>
#include <limits>

#include "byte_copy.h"
#include "line_reader.h"
#include "output_buffer.h"
#include "platform.h"
#include "text_fields.h"

bool WordList::add(std::string_view word, std::string_view translation) {
  constexpr std::size_t kMax = std::numeric_limits<std::uint32_t>::max();
  const std::size_t size = word.size() + translation.size();
  // One test covers both fields: neither is longer than the two together.
  if (size > kMax || entries_.size() == kMax) return false;
  if (capacity_ - used_ < size) reserve(0, 2 * capacity_ + size);
  entries_.push_back({used_, static_cast<std::uint32_t>(word.size()),
                      static_cast<std::uint32_t>(translation.size())});
  char* dst = bytes_.get() + used_;
  copyBytes(dst, word.data(), word.size());
  copyBytes(dst + word.size(), translation.data(), translation.size());
  used_ += size;
  return true;
}

namespace {

template <typename Entries, typename Sink>
void appendRuns(const char* bytes, const Entries& entries, Sink* dst) {
  std::size_t runStart = 0;
  std::size_t runEnd = 0;
  for (const auto& e : entries) {
    if (e.start != runEnd) {
      dst->append(std::string_view(bytes + runStart, runEnd - runStart));
      runStart = e.start;
    }
    runEnd = e.start + e.wordBytes + e.translationBytes;
  }
  dst->append(std::string_view(bytes + runStart, runEnd - runStart));
}

}  // namespace

void WordList::appendAllBytes(std::string* dst) const {
  appendRuns(bytes_.get(), entries_, dst);
}

void WordList::appendAllBytes(OutputBuffer* dst) const {
  appendRuns(bytes_.get(), entries_, dst);
}

WordList::WordList(const WordList& other) { *this = other; }

WordList& WordList::operator=(const WordList& other) {
  if (this != &other) {
    bytes_.reset(new char[other.used_]);
    if (other.used_ > 0) std::memcpy(bytes_.get(), other.bytes_.get(), other.used_);
    capacity_ = used_ = other.used_;
    entries_ = other.entries_;
  }
  return *this;
}

void WordList::reserve(std::size_t entries, std::size_t bytes) {
  if (entries > entries_.capacity()) {
    entries_.reserve(entries);
    platform::preferLargePages(entries_.data() + entries_.size(),
                               (entries_.capacity() - entries_.size()) * sizeof(Entry));
  }
  if (bytes <= capacity_) return;
  std::unique_ptr<char[]> bigger(new char[bytes]);
  platform::preferLargePages(bigger.get(), bytes);
  if (used_ > 0) std::memcpy(bigger.get(), bytes_.get(), used_);
  bytes_ = std::move(bigger);
  capacity_ = bytes;
}

void WordList::removeDropped() {
  std::size_t kept = 0;
  for (const Entry& e : entries_) {
    if (e.wordBytes != 0) entries_[kept++] = e;
  }
  entries_.resize(kept);
}

namespace {

std::size_t findTab(const char* data, std::size_t from, std::size_t size) {
  const void* tab = std::memchr(data + from, '\t', size - from);
  return tab == nullptr ? size
                        : static_cast<std::size_t>(static_cast<const char*>(tab) - data);
}

}  // namespace

void splitEntry(std::string_view line, std::string_view* word,
                std::string_view* translation) {
  *word = *translation = std::string_view();
  if (line.empty()) return;
  // The line starts with a byte that is no blank, so no TAB: field 1 starts
  // at 0 and ends at the first TAB.
  const char* const data = line.data();
  const std::size_t size = line.size();
  const std::size_t wordEnd = findTab(data, 0, size);
  std::size_t end = wordEnd;
  while (end > 0 && isBlank(data[end - 1])) --end;
  *word = std::string_view(data, end);
  if (wordEnd == size) return;
  // data[wordEnd] is the TAB that ended the word.
  std::size_t start = wordEnd + 1;
  while (start < size && data[start] == '\t') ++start;
  end = findTab(data, start, size);
  while (start < end && isBlank(data[start])) ++start;
  while (end > start && isBlank(data[end - 1])) --end;
  *translation = std::string_view(data + start, end - start);
}

bool loadWordList(LineReader* reader, WordList* list, LineObserver* observer) {
  list->reserve(reader->lineCountHint(), reader->sizeHint());
  std::string_view line;
  std::string_view word;
  std::string_view translation;
  while (reader->nextLine(&line)) {
    splitEntry(line, &word, &translation);
    if (!list->add(word, translation)) return false;
    if (observer != nullptr) observer->sawLine(line, reader->lineNumber());
  }
  return !reader->failed();
}

void appendWordListText(const WordList& list, OutputBuffer* out) {
  // A first word that starts like a byte order mark would lose those bytes,
  // or the whole list, when read back; a UTF-8 mark in front keeps them.
  if (list.size() > 0) {
    const std::string_view first = list.word(0);
    if (first.substr(0, 3) == "\xef\xbb\xbf" || first.substr(0, 2) == "\xff\xfe" ||
        first.substr(0, 2) == "\xfe\xff") {
      out->append("\xef\xbb\xbf");
    }
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    out->append(list.word(i));
    out->append("\t\t\t");
    out->line(list.translation(i), std::string_view());
  }
}
