#include "word_list.h"

#include <algorithm>
#include <cstring>
#include <limits>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TARVOC_SSE2 1
#endif
#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#endif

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

namespace {

// Bit k is set when p[k] is a TAB or an LF, for the 64 bytes at p.
inline std::uint64_t tabsAndLineEnds(const char* p) {
#ifdef TARVOC_SSE2
  const __m128i tab = _mm_set1_epi8('\t');
  const __m128i lf = _mm_set1_epi8('\n');
  std::uint64_t mask = 0;
  for (int i = 0; i < 4; ++i) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(v, tab), _mm_cmpeq_epi8(v, lf));
    mask |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(hit))} << (16 * i);
  }
  return mask;
#else
  std::uint64_t mask = 0;
  for (int k = 0; k < 64; ++k) mask |= std::uint64_t{p[k] == '\t' || p[k] == '\n'} << k;
  return mask;
#endif
}

// The index of the lowest bit set in m, which is not 0.
inline unsigned lowestBit(std::uint64_t m) {
#if defined(_MSC_VER) && !defined(__clang__)
  unsigned long k;
  _BitScanForward64(&k, m);
  return k;
#else
  return static_cast<unsigned>(__builtin_ctzll(m));
#endif
}

// Calls add(word, translation) with the fields of each line of `lines`
// that is not blank, as trimmedView and splitEntry make them, finding every
// TAB and LF 64 bytes at a time where a search per line and field would cost
// a call each. Stops when add returns false, and returns false then.
template <typename Add>
bool forEachEntry(std::string_view lines, const Add& add) {
  const char* const data = lines.data();
  const std::size_t size = lines.size();
  // The line [start, end) holds no LF. The scan has found its first TAB,
  // the end of the TABs right after that one, and the next TAB after those,
  // or kNone.
  constexpr std::size_t kNone = ~std::size_t{0};
  std::size_t start = 0;
  std::size_t tab = kNone;
  std::size_t tabsEnd = 0;
  std::size_t nextTab = kNone;
  const auto addLine = [&](std::size_t end) {
    if (start == end) return true;
    if (isBlank(data[start])) {
      // Leading blanks may be TABs, which the scan took for separators.
      const std::string_view line = trimmedView(std::string_view(data + start, end - start));
      if (line.empty()) return true;
      std::string_view word;
      std::string_view translation;
      splitEntry(line, &word, &translation);
      return add(word, translation);
    }
    // Every trim below stops at the first byte, which is no blank.
    while (isBlank(data[end - 1])) --end;
    if (tab >= end) return add(std::string_view(data + start, end - start), std::string_view());
    std::size_t wordEnd = tab;
    while (isBlank(data[wordEnd - 1])) --wordEnd;
    // The last byte is no blank, so the TABs after the first end before it.
    std::size_t from = tabsEnd;
    std::size_t to = nextTab < end ? nextTab : end;
    while (from < to && isBlank(data[from])) ++from;
    while (to > from && isBlank(data[to - 1])) --to;
    return add(std::string_view(data + start, wordEnd - start),
               std::string_view(data + from, to - from));
  };
  for (std::size_t base = 0; base < size; base += 64) {
    std::uint64_t events;
    if (size - base >= 64) {
      events = tabsAndLineEnds(data + base);
    } else {
      char tail[64] = {};  // NUL is neither
      std::memcpy(tail, data + base, size - base);
      events = tabsAndLineEnds(tail);
    }
    while (events != 0) {
      const std::size_t p = base + lowestBit(events);
      events &= events - 1;
      if (data[p] == '\n') {
        if (!addLine(p)) return false;
        start = p + 1;
        tab = nextTab = kNone;
      } else if (tab == kNone) {
        tab = p;
        tabsEnd = p + 1;
      } else if (nextTab == kNone) {
        if (p == tabsEnd) {
          ++tabsEnd;
        } else {
          nextTab = p;
        }
      }
    }
  }
  return start >= size || addLine(size);
}

}  // namespace

bool WordList::addLines(std::string_view lines) {
  constexpr std::size_t kMax = std::numeric_limits<std::uint32_t>::max();
  const std::size_t size = lines.size();
  // The fields are parts of the lines: room for them all at once.
  if (capacity_ - used_ < size) reserve(0, std::max(2 * capacity_, used_ + size));
  char* const bytes = bytes_.get();
  std::size_t used = used_;
  // Entries go to the list a batch at a time: a push_back each is a call.
  constexpr std::size_t kBatch = 256;
  Entry batch[kBatch];
  std::size_t batched = 0;
  const bool added = forEachEntry(lines, [&](std::string_view word, std::string_view translation) {
    const std::size_t entryBytes = word.size() + translation.size();
    if (entryBytes > kMax || entries_.size() + batched == kMax) return false;
    if (batched == kBatch) {
      entries_.insert(entries_.end(), batch, batch + kBatch);
      batched = 0;
    }
    batch[batched++] = {used, static_cast<std::uint32_t>(word.size()),
                        static_cast<std::uint32_t>(translation.size())};
    copyBytes(bytes + used, word.data(), word.size());
    copyBytes(bytes + used + word.size(), translation.data(), translation.size());
    used += entryBytes;
    return true;
  });
  entries_.insert(entries_.end(), batch, batch + batched);
  used_ = used;
  return added;
}

bool loadWordList(LineReader* reader, WordList* list, LineObserver* observer) {
  list->reserve(reader->lineCountHint(), reader->sizeHint());
  if (observer == nullptr) {
    std::string_view lines;
    while (reader->nextLines(&lines)) {
      if (!list->addLines(lines)) return false;
    }
    return !reader->failed();
  }
  std::string_view line;
  std::string_view word;
  std::string_view translation;
  while (reader->nextLine(&line)) {
    splitEntry(line, &word, &translation);
    if (!list->add(word, translation)) return false;
    observer->sawLine(line, reader->lineNumber());
  }
  return !reader->failed();
}

namespace {

bool loadsBack(std::string_view field) {
  if (field.empty()) return true;
  if (isBlank(field.front()) || isBlank(field.back())) return false;
#ifdef _WIN32
  if (field.find('\x1a') != std::string_view::npos) return false;
#endif
  return field.find_first_of("\t\n") == std::string_view::npos;
}

}  // namespace

bool loadsBackAs(std::string_view word, std::string_view translation) {
  return !word.empty() && loadsBack(word) && loadsBack(translation);
}

void appendWordListText(const WordList& list, OutputBuffer* out) {
  // A first word that starts like a byte order mark would lose those bytes,
  // or the whole list, when read back; a UTF-8 mark in front keeps them.
  if (list.size() > 0 && byteOrderMarkOf(list.word(0)) != ByteOrderMark::kNone) {
    out->append("\xef\xbb\xbf");
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    out->line(list.word(i), "\t\t\t", list.translation(i));
  }
}
