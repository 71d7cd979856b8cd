#include "duplicates.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "atomic_file.h"
#include "byte_copy.h"
#include "platform.h"

namespace {

std::uint64_t load64(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

std::uint32_t load32(const char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// Words are short: eight bytes at a time through a multiply, and the last
// bytes as overlapping fixed-size loads, a fraction of the cost of std::hash.
std::uint64_t hashWord(std::string_view word) {
  constexpr std::uint64_t kMul = 0x9e3779b97f4a7c15ull;
  const char* p = word.data();
  std::size_t n = word.size();
  std::uint64_t h = n * kMul;
  auto mix = [&h](std::uint64_t chunk) {
    h = (h ^ chunk) * kMul;
    h ^= h >> 29;
  };
  for (; n > 8; n -= 8, p += 8) mix(load64(p));
  if (n >= 4) {
    mix(std::uint64_t{load32(p)} << 32 | load32(p + n - 4));
  } else if (n > 0) {
    mix(std::uint64_t{static_cast<unsigned char>(p[0])} << 16 |
        std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8 |
        static_cast<unsigned char>(p[n - 1]));
  }
  return h * kMul;
}

// How many of a hash's upper 32 bits the sort looks at, for `n` entries: six
// more than it takes to count them, so that runs of unrelated words that
// share those bits (which grouping sorts out) stay rare; each 13 bits cost
// a pass of the sort.
int sortBits(std::size_t n) {
  int bits = 6;
  while (bits < 32 && (std::size_t{1} << (bits - 6)) < n) ++bits;
  return bits;
}

// The bits of `key` that the sort looks at.
std::uint64_t sortKey(std::uint64_t key, int bits) { return key >> (64 - bits); }

// A stable sort by sortKey: a pass per 13 bits or fewer, each a streaming
// read and at most 8192 write positions, where a hash table would miss the
// cache on every probe. The counts of every pass are taken as the keys are
// made.
class KeySorter {
 public:
  static constexpr int kMaxDigitBits = 13;
  explicit KeySorter(int bits)
      : bits_(bits),
        passes_((bits + kMaxDigitBits - 1) / kMaxDigitBits),
        digitBits_((bits + passes_ - 1) / passes_),
        digits_(std::size_t{1} << digitBits_),
        counts_(static_cast<std::size_t>(passes_) << digitBits_, 0) {}
  // Written out for the three passes that 32 bits take at most: a loop costs
  // more than the counting.
  void count(std::uint64_t key) {
    const std::size_t mask = digits_ - 1;
    const int shift = 64 - bits_;
    std::uint32_t* const count = counts_.data();
    ++count[(key >> shift) & mask];
    if (passes_ > 1) ++count[digits_ + ((key >> (shift + digitBits_)) & mask)];
    if (passes_ > 2) ++count[2 * digits_ + ((key >> (shift + 2 * digitBits_)) & mask)];
  }
  // Sorts the n keys at `keys`, using n more at `scratch`. Returns where the
  // sorted keys are: one of the two.
  std::uint64_t* sort(std::uint64_t* keys, std::uint64_t* scratch, std::size_t n) {
    std::uint32_t* count = counts_.data();
    for (int shift = 64 - bits_; shift < 64; shift += digitBits_, count += digits_) {
      std::uint32_t next = 0;
      for (std::size_t d = 0; d < digits_; ++d) {
        const std::uint32_t here = count[d];
        count[d] = next;
        next += here;
      }
      for (std::size_t k = 0; k < n; ++k) {
        scratch[count[(keys[k] >> shift) & (digits_ - 1)]++] = keys[k];
      }
      std::swap(keys, scratch);
    }
    return keys;
  }

 private:
  int bits_;
  int passes_;
  int digitBits_;  // the bits split evenly over the passes
  std::size_t digits_;
  std::vector<std::uint32_t> counts_;
};

// An entry of a word that more than one entry has, and its translation's
// class: entries of one word have the same class exactly when their
// translations are equal.
struct Member {
  std::uint32_t entry;
  std::uint32_t translationClass;
};

struct EntryView {
  const char* bytes;
  std::uint32_t wordBytes;
  std::uint32_t translationBytes;
  std::uint32_t entry;
  // The first and the last byte, read early to bring in the entry's bytes;
  // entries of one word with equal translations end in the same byte.
  char first;
  char last;
};

bool sameWord(const EntryView& a, const EntryView& b) {
  return a.wordBytes == b.wordBytes && a.first == b.first &&
         sameBytes(a.bytes, b.bytes, a.wordBytes);
}

bool sameTranslation(const EntryView& a, const EntryView& b) {
  return a.translationBytes == b.translationBytes && a.last == b.last &&
         sameBytes(a.bytes + a.wordBytes, b.bytes + b.wordBytes, a.translationBytes);
}

// Appends the views [begin, end), all of one word, as a group.
void addGroup(const EntryView* begin, const EntryView* end,
              std::vector<const EntryView*>* firsts, std::vector<Member>* members,
              std::vector<std::uint32_t>* groupEnds) {
  if (end - begin < 2) return;
  // Classes by comparing with the first entry of every class so far; that
  // work is bounded by the messages the walk will write.
  firsts->clear();
  for (const EntryView* v = begin; v != end; ++v) {
    std::uint32_t c = 0;
    while (c < firsts->size() && !sameTranslation(*(*firsts)[c], *v)) ++c;
    if (c == firsts->size()) firsts->push_back(v);
    members->push_back({v->entry, c});
  }
  groupEnds->push_back(static_cast<std::uint32_t>(members->size()));
}

// Splits runs of entries with one hash into groups of one word, appending to
// `members` and `groupEnds` as groupByWord does.
void groupRuns(const std::vector<EntryView>& views,
               const std::vector<std::uint32_t>& runEnds,
               std::vector<Member>* members, std::vector<std::uint32_t>* groupEnds) {
  std::vector<EntryView> rest;   // a run's entries not yet in a group
  std::vector<EntryView> word;   // those with the word of the first
  std::vector<EntryView> other;  // those with another word
  std::vector<const EntryView*> firsts;
  std::uint32_t runStart = 0;
  for (const std::uint32_t runEnd : runEnds) {
    const EntryView* const begin = views.data() + runStart;
    const EntryView* const end = views.data() + runEnd;
    runStart = runEnd;
    const EntryView* v = begin + 1;
    while (v != end && sameWord(*begin, *v)) ++v;
    if (v == end) {  // one word: nearly always
      addGroup(begin, end, &firsts, members, groupEnds);
      continue;
    }
    // Different words with one hash: each pass takes out one word.
    rest.assign(begin, end);
    while (rest.size() > 1) {
      word.clear();
      other.clear();
      for (const EntryView& e : rest) (sameWord(rest[0], e) ? word : other).push_back(e);
      addGroup(word.data(), word.data() + word.size(), &firsts, members, groupEnds);
      rest.swap(other);
    }
  }
}

// Fills `members` with the entries of every word that two or more entries
// have, one group after another, each in list order, and `groupEnds` with the
// end of each group in `members`. Dropped entries take no part. `scratch`
// holds room for 2 * list.size() values, which this overwrites.
void groupByWord(const WordList& list, std::uint64_t* scratch,
                 std::vector<Member>* members, std::vector<std::uint32_t>* groupEnds) {
  // Sorted by the hash of their word, in list order where it ties, a run of
  // equal sort keys holds every entry of its words, in list order.
  const int bits = sortBits(list.size());
  KeySorter sorter(bits);
  std::size_t n = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string_view word = list.word(i);
    if (word.empty()) continue;
    scratch[n] = (hashWord(word) & 0xffffffff00000000u) | i;
    sorter.count(scratch[n++]);
  }
  const std::uint64_t* const keys = sorter.sort(scratch, scratch + list.size(), n);
  // Room never used costs no memory.
  members->reserve(n);
  platform::preferLargePages(members->data(), n * sizeof(Member));
  // Runs of two or more go through in batches that stay in the cache. A
  // batch's entries are read in a tight loop of their own, so that the
  // scattered reads overlap.
  constexpr std::size_t kBatch = 1024;
  std::vector<EntryView> views;
  std::vector<std::uint32_t> viewRunEnds;
  views.reserve(kBatch);
  const auto flush = [&]() {
    for (EntryView& v : views) {
      const std::string_view word = list.word(v.entry);
      v.bytes = word.data();
      v.wordBytes = static_cast<std::uint32_t>(word.size());
      v.translationBytes = static_cast<std::uint32_t>(list.translation(v.entry).size());
    }
    // The entries' bytes lie scattered too: read in a loop of their own,
    // the misses overlap, and the comparisons then find them in the cache.
    for (EntryView& v : views) {
      v.first = v.bytes[0];
      v.last = v.bytes[v.wordBytes + v.translationBytes - 1];
    }
    groupRuns(views, viewRunEnds, members, groupEnds);
    views.clear();
    viewRunEnds.clear();
  };
  for (std::size_t k = 0; k + 1 < n;) {
    const std::uint64_t key = sortKey(keys[k], bits);
    if (sortKey(keys[k + 1], bits) != key) {
      ++k;
      continue;
    }
    do {
      views.push_back({nullptr, 0, 0, static_cast<std::uint32_t>(keys[k++]), 0, 0});
    } while (k < n && sortKey(keys[k], bits) == key);
    viewRunEnds.push_back(static_cast<std::uint32_t>(views.size()));
    if (views.size() >= kBatch) flush();
  }
  if (!views.empty()) flush();
}

// The entries of every word that two or more entries have, as groupByWord
// finds them, and the scratch it used, which the caller may reuse.
struct WordGroups {
  explicit WordGroups(const WordList& list)
      // Uninitialised: zeroing memory that the sort overwrites costs as much
      // as a pass of it.
      : scratch(new std::uint64_t[2 * list.size()]) {
    platform::preferLargePages(scratch.get(), 2 * list.size() * sizeof(std::uint64_t));
    groupByWord(list, scratch.get(), &members, &ends);
  }
  std::unique_ptr<std::uint64_t[]> scratch;  // 2 * list.size() values
  std::vector<Member> members;
  std::vector<std::uint32_t> ends;
};

// The messages of one outer entry, in order: bit 6 + m is set when message m
// is a warning, and the low six bits count them. Longer sequences are kept
// aside, and their code is kLong plus their index there.
constexpr std::uint64_t kShortMessages = 57;
constexpr std::uint64_t kLong = std::uint64_t{1} << 63;

class MessageCodes {
 public:
  // Keeps the codes at `storage`, room for `entries` values.
  MessageCodes(std::size_t entries, std::uint64_t* storage) : codes_(storage) {
    std::fill(storage, storage + entries, 0);
  }
  void start(std::uint32_t entry) {
    entry_ = entry;
    code_ = 0;
  }
  void add(bool warning) {
    const std::uint64_t m = code_ & 63;
    if (m < kShortMessages) {
      code_ = (code_ + 1) | std::uint64_t{warning} << (6 + m);
      return;
    }
    if (m == kShortMessages) {  // the sequence moves aside
      long_.emplace_back();
      for (std::uint64_t k = 0; k < m; ++k) long_.back().push_back(((code_ >> (6 + k)) & 1) != 0);
      code_ = (code_ & ~std::uint64_t{63}) | (kShortMessages + 1);
    }
    long_.back().push_back(warning);
  }
  void finish() {
    codes_[entry_] = (code_ & 63) > kShortMessages ? kLong | (long_.size() - 1) : code_;
  }
  // Calls write(warning) for each message of `entry`, in order.
  template <typename Write>
  void replay(std::size_t entry, Write write) const {
    const std::uint64_t code = codes_[entry];
    if (code & kLong) {
      for (const bool warning : long_[code & ~kLong]) write(warning);
      return;
    }
    for (std::uint64_t m = 0; m < (code & 63); ++m) write(((code >> (6 + m)) & 1) != 0);
  }

 private:
  std::uint64_t* codes_;
  std::vector<std::vector<bool>> long_;
  std::uint64_t code_ = 0;  // the sequence being added to
  std::uint32_t entry_ = 0;
};

}  // namespace

bool resolveDuplicates(WordList* list, OutputBuffer* out) {
  // Only entries with the same word can pair, and the pairs of one word
  // change only that word's entries, so the walk of the plain all-pairs scan
  // can run word by word on a group's members, which lie side by side. The
  // messages are written afterwards in the scan's order: by outer entry.
  if (list->size() < 2) return false;
  WordGroups groups(*list);
  if (groups.ends.empty()) return false;
  MessageCodes messages(list->size(), groups.scratch.get());
  bool removedAny = false;
  std::uint32_t start = 0;
  for (const std::uint32_t end : groups.ends) {
    Member* const group = &groups.members[start];
    std::uint32_t size = end - start;
    start = end;
    // Walks in list order; a member that a walk drops leaves the group.
    for (std::uint32_t p = 0; p < size; ++p) {
      const Member outer = group[p];
      messages.start(outer.entry);
      std::uint32_t kept = 0;
      for (std::uint32_t q = 0; q < size; ++q) {
        const Member m = group[q];
        if (q != p) {
          const bool same = m.translationClass == outer.translationClass;
          messages.add(same);
          if (same) {
            list->drop(m.entry);
            removedAny = true;
            continue;
          }
        } else {
          p = kept;  // where the outer member now sits
        }
        group[kept++] = m;
      }
      size = kept;
      messages.finish();
    }
  }
  for (std::size_t j = 0; j < list->size(); ++j) {
    const std::string_view word = list->word(j);
    messages.replay(j, [out, word](bool warning) {
      out->line(warning ? "warning: duplicate string - " : "error: duplicate string - ", word);
    });
  }
  return removedAny;
}

void findFirstOccurrences(const WordList& list, std::vector<std::uint32_t>* sameWord,
                          std::vector<std::uint32_t>* samePair) {
  const std::size_t n = list.size();
  sameWord->resize(n);
  samePair->resize(n);
  for (std::size_t i = 0; i < n; ++i) (*sameWord)[i] = (*samePair)[i] = static_cast<std::uint32_t>(i);
  if (n < 2) return;
  const WordGroups groups(list);
  std::vector<std::uint32_t> firstOfClass;
  std::uint32_t start = 0;
  for (const std::uint32_t end : groups.ends) {
    // Members are in list order and classes numbered as they first appear.
    firstOfClass.clear();
    for (std::uint32_t k = start; k < end; ++k) {
      const Member m = groups.members[k];
      if (m.translationClass == firstOfClass.size()) firstOfClass.push_back(m.entry);
      (*sameWord)[m.entry] = groups.members[start].entry;
      (*samePair)[m.entry] = firstOfClass[m.translationClass];
    }
    start = end;
  }
}

void compactWordList(WordList* list) { list->removeDropped(); }

std::string cleanedListName(const std::string& source) {
#ifdef _WIN32
  std::size_t nameStart = source.find_last_of("/\\");
  if (nameStart != std::string::npos) {
    ++nameStart;
  } else if (source.size() >= 2 && source[1] == ':') {
    nameStart = 2;
  } else {
    nameStart = 0;
  }
#else
  std::size_t nameStart = source.find_last_of('/');
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
#endif
  return source.substr(0, nameStart) + "noduplicates_" +
         source.substr(nameStart);
}

bool writeCleanedList(const WordList& list, const std::string& source) {
  AtomicFile file;
  if (!file.create(cleanedListName(source), true)) return false;
  OutputBuffer out(file.stream());
  appendWordListText(list, &out);
  return out.flush() && file.commit();
}
