#include "duplicates.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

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
inline std::uint64_t hashWord(std::string_view word) {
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
// cache on every probe. The counts for every pass are taken in one read of
// the keys before the first.
class KeySorter {
 public:
  static constexpr int kMaxDigitBits = 13;
  explicit KeySorter(int bits)
      : bits_(bits),
        passes_((bits + kMaxDigitBits - 1) / kMaxDigitBits),
        digitBits_((bits + passes_ - 1) / passes_),
        digits_(std::size_t{1} << digitBits_),
        counts_(static_cast<std::size_t>(passes_) << digitBits_, 0) {}
  // Counts keys for the sort. A copy of what counting needs, for a hot
  // loop: stores to memory could alias the sorter's own fields, which would
  // then be read again for every key.
  class Counter {
   public:
    explicit Counter(KeySorter* sorter)
        : count_(sorter->counts_.data()),
          mask_(sorter->digits_ - 1),
          shift_(64 - sorter->bits_),
          digitBits_(sorter->digitBits_),
          digits_(sorter->digits_),
          passes_(sorter->passes_) {}
    // Written out for the three passes that 32 bits take at most: a loop
    // costs more than the counting.
    void count(std::uint64_t key) const {
      ++count_[(key >> shift_) & mask_];
      if (passes_ > 1) ++count_[digits_ + ((key >> (shift_ + digitBits_)) & mask_)];
      if (passes_ > 2) ++count_[2 * digits_ + ((key >> (shift_ + 2 * digitBits_)) & mask_)];
    }

   private:
    std::uint32_t* count_;
    std::size_t mask_;
    int shift_;
    int digitBits_;
    std::size_t digits_;
    int passes_;
  };
  // Where sort(keys, scratch, n) leaves the sorted keys: one of the two.
  std::uint64_t* sortedIn(std::uint64_t* keys, std::uint64_t* scratch) const {
    for (int shift = 64 - bits_; shift < 64; shift += digitBits_) std::swap(keys, scratch);
    return keys;
  }
  // Sorts the n keys at `keys`, using n more at `scratch`, into the one of
  // the two that sortedIn gives.
  void sort(std::uint64_t* keys, std::uint64_t* scratch, std::size_t n) {
    // In locals: the stores could alias the fields.
    const std::size_t digits = digits_;
    const int digitBits = digitBits_;
    std::uint32_t* count = counts_.data();
    for (int shift = 64 - bits_; shift < 64; shift += digitBits, count += digits) {
      std::uint32_t next = 0;
      for (std::size_t d = 0; d < digits; ++d) {
        const std::uint32_t here = count[d];
        count[d] = next;
        next += here;
      }
      for (std::size_t k = 0; k < n; ++k) {
        scratch[count[(keys[k] >> shift) & (digits - 1)]++] = keys[k];
      }
      std::swap(keys, scratch);
    }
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

// Members written one after another into memory set aside for them.
class MemberOutput {
 public:
  explicit MemberOutput(void* room) : room_(static_cast<Member*>(room)) {}
  void push_back(const Member& m) {
    ::new (static_cast<void*>(room_ + size_)) Member(m);
    ++size_;
  }
  std::size_t size() const { return size_; }
  Member* data() const { return room_; }

 private:
  Member* room_;
  std::size_t size_ = 0;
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
              std::vector<const EntryView*>* firsts, MemberOutput* members,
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
// `members` and `groupEnds` as groupSortedKeys does.
void groupRuns(const std::vector<EntryView>& views,
               const std::vector<std::uint32_t>& runEnds,
               MemberOutput* members, std::vector<std::uint32_t>* groupEnds) {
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
// end of each group in `members`, from the `n` keys at `keys`, sorted.
void groupSortedKeys(const WordList& list, const std::uint64_t* keys, std::size_t n,
                     int bits, MemberOutput* members,
                     std::vector<std::uint32_t>* groupEnds) {
  // Runs of two or more go through in batches that stay in the cache. A
  // batch's entries are read in a tight loop of their own, so that the
  // scattered reads overlap.
  constexpr std::size_t kBatch = 1024;
  // The runs' entries, then their views. A view built whole in the run loop
  // would be stored in pieces and loaded at once, which stalls.
  std::vector<std::uint32_t> runEntries;
  std::vector<EntryView> views;
  std::vector<std::uint32_t> viewRunEnds;
  runEntries.reserve(kBatch);
  views.reserve(kBatch);
  viewRunEnds.reserve(kBatch);
  const auto flush = [&]() {
    views.resize(runEntries.size());
    for (std::size_t k = 0; k < views.size(); ++k) {
      EntryView& v = views[k];
      v.entry = runEntries[k];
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
    runEntries.clear();
    viewRunEnds.clear();
  };
  for (std::size_t k = 0; k + 1 < n;) {
    const std::uint64_t key = sortKey(keys[k], bits);
    if (sortKey(keys[k + 1], bits) != key) {
      ++k;
      continue;
    }
    do {
      runEntries.push_back(static_cast<std::uint32_t>(keys[k++]));
    } while (k < n && sortKey(keys[k], bits) == key);
    viewRunEnds.push_back(static_cast<std::uint32_t>(runEntries.size()));
    if (runEntries.size() >= kBatch) flush();
  }
  if (!runEntries.empty()) flush();
}

// Words fall into this many parts at most, by the top bits of their hashes,
// and the parts of a large list are worked on at the same time.
constexpr int kMaxParts = 8;
constexpr int kPartShift = 61;  // a key's part: its top three bits

// Runs job(0) to job(parts - 1) at the same time.
template <typename Job>
void forEachPart(int parts, const Job& job) {
  if (parts == 1) {
    job(0);
    return;
  }
  platform::runAll(static_cast<std::size_t>(parts),
                   [&job](std::size_t p) { job(static_cast<int>(p)); });
}

// A slice of the list, [begin, end), whose keys are made by one thread.
struct Slice {
  std::size_t begin;
  std::size_t end;
  std::size_t keys[kMaxParts];  // of each part
};

// Sorted by the hash of their word, in list order where it ties, a run of
// equal sort keys holds every entry of its words, in list order. Writes the
// keys of the slice's entries to made[slice->begin...], in list order.
template <int kParts>
void makeKeys(const WordList& list, Slice* slice, std::uint64_t* made) {
  std::size_t counts[kParts] = {};
  std::uint64_t* to = made + slice->begin;
  for (std::size_t i = slice->begin; i < slice->end; ++i) {
    const std::string_view word = list.word(i);
    if (word.empty()) continue;
    const std::uint64_t key = (hashWord(word) & 0xffffffff00000000u) | i;
    *to++ = key;
    ++counts[kParts == 1 ? 0 : key >> kPartShift];
  }
  for (int p = 0; p < kParts; ++p) slice->keys[p] = counts[p];
}

// The entries of every word that two or more entries have, in one part or,
// for a large list, in parts that threads find and go through at once.
class WordGroups {
 public:
  explicit WordGroups(const WordList& list);

  bool empty() const {
    for (int p = 0; p < parts_; ++p) {
      if (!ends_[p].empty()) return false;
    }
    return true;
  }

  // Hands over the memory that holds the members, which stay valid while it
  // lives, and sets *free to list.size() words of it that hold nothing.
  std::unique_ptr<std::uint64_t[]> releaseScratch(std::uint64_t** free) {
    *free = free_;
    return std::move(scratch_);
  }

  // Calls visit(part, group, size) for each group, with its `size` members
  // in list order at `group`, which the call may reorder. The groups of one
  // part come one after another, but the parts' may come at the same time,
  // so a visit may change only what belongs to its group's entries.
  template <typename Visit>
  void forEach(const Visit& visit) {
    forEachPart(parts_, [&](int p) {
      std::uint32_t start = 0;
      for (const std::uint32_t end : ends_[p]) {
        visit(p, &members_[p][start], end - start);
        start = end;
      }
    });
  }

 private:
  int parts_;
  // Keys while grouping, then the members and room that the messages use,
  // so that no more memory is new to the process.
  std::unique_ptr<std::uint64_t[]> scratch_;
  std::uint64_t* free_ = nullptr;
  Member* members_[kMaxParts] = {};
  std::vector<std::uint32_t> ends_[kMaxParts];
};

WordGroups::WordGroups(const WordList& list) {
  const std::size_t n = list.size();
  parts_ = n >= kThreadedEntries ? kMaxParts : 1;
  const int bits = sortBits(n);
  // Uninitialised: zeroing memory that the sort overwrites costs as much as
  // a pass of it.
  scratch_.reset(new std::uint64_t[2 * n]);
  platform::preferLargePages(scratch_.get(), 2 * n * sizeof(std::uint64_t));
  std::uint64_t* const made = scratch_.get();
  std::uint64_t* const gathered = made + n;

  std::vector<Slice> slices(parts_);
  for (int s = 0; s < parts_; ++s) {
    slices[s].begin = n * s / parts_;
    slices[s].end = n * (s + 1) / parts_;
  }
  forEachPart(parts_, [&](int s) {
    if (parts_ == kMaxParts) {
      makeKeys<kMaxParts>(list, &slices[s], made);
    } else {
      makeKeys<1>(list, &slices[s], made);
    }
  });
  std::size_t keyCount[kMaxParts] = {};
  std::size_t sliceKeys[kMaxParts] = {};
  for (int s = 0; s < parts_; ++s) {
    for (int p = 0; p < parts_; ++p) {
      keyCount[p] += slices[s].keys[p];
      sliceKeys[s] += slices[s].keys[p];
    }
  }
  std::size_t firstKey[kMaxParts] = {};
  for (int p = 1; p < parts_; ++p) firstKey[p] = firstKey[p - 1] + keyCount[p - 1];
  // Each slice hands its keys, still in its cache, to the parts: a part's
  // keys then lie side by side, a slice after another, so in list order, and
  // the memory they came from is free for the sort.
  if (parts_ > 1) {
    forEachPart(parts_, [&](int s) {
      std::uint64_t* to[kMaxParts];
      for (int p = 0; p < parts_; ++p) {
        to[p] = gathered + firstKey[p];
        for (int before = 0; before < s; ++before) to[p] += slices[before].keys[p];
      }
      const std::uint64_t* const from = made + slices[s].begin;
      for (std::size_t i = 0; i < sliceKeys[s]; ++i) *to[from[i] >> kPartShift]++ = from[i];
    });
  }
  std::uint64_t* const keys = parts_ > 1 ? gathered : made;
  std::uint64_t* const spare = parts_ > 1 ? made : gathered;
  // The parts take as many passes, so their sorted keys end up in the same
  // array, and the members go in the other.
  std::vector<KeySorter> sorters(parts_, KeySorter(bits));
  std::uint64_t* const sorted = sorters[0].sortedIn(keys, spare);
  forEachPart(parts_, [&](int p) {
    const std::size_t count = keyCount[p];
    // Counted here, where the part's keys lie side by side in the cache.
    const KeySorter::Counter counter(&sorters[p]);
    for (std::size_t k = 0; k < count; ++k) counter.count(keys[firstKey[p] + k]);
    sorters[p].sort(keys + firstKey[p], spare + firstKey[p], count);
    std::uint64_t* const room = (sorted == keys ? spare : keys) + firstKey[p];
    MemberOutput members(room);
    // Every group has two members or more. Room reserved once and never
    // used costs no memory; room grown by copying is new memory each time.
    ends_[p].reserve(count / 2);
    groupSortedKeys(list, sorted + firstKey[p], count, bits, &members, &ends_[p]);
    members_[p] = members.data();
  });
  free_ = sorted;
}

}  // namespace

// The messages of one outer entry, in order: bit 6 + m is set when message m
// is a warning, and the low six bits count them. Longer sequences are kept
// aside by the part that recorded them, and their code is kLong, the part
// at kLongPart and their index there. A dropped entry's code is kDropped, a
// count no sequence has.
constexpr std::uint64_t kShortMessages = 57;
constexpr std::uint64_t kLong = std::uint64_t{1} << 63;
constexpr int kLongPart = 60;  // bits 60 to 62
static_assert(kMaxParts <= 8, "a part fits in three bits");
constexpr std::uint64_t kLongIndex = (std::uint64_t{1} << kLongPart) - 1;
constexpr std::uint64_t kDropped = 63;

class MessageCodes {
 public:
  // Keeps the codes of `entries` entries in `room`, part of `memory`, which
  // it then owns.
  MessageCodes(std::size_t entries, std::unique_ptr<std::uint64_t[]> memory,
               std::uint64_t* room)
      : memory_(std::move(memory)), codes_(room) {
    std::fill(codes_, codes_ + entries, 0);
  }
  // Records the messages of `entry`, which belongs to `part`. The parts may
  // record at the same time.
  void start(int part, std::uint32_t entry) {
    Recording& r = parts_[part];
    r.entry = entry;
    r.code = 0;
  }
  void add(int part, bool warning) {
    Recording& r = parts_[part];
    const std::uint64_t m = r.code & 63;
    if (m < kShortMessages) {
      r.code = (r.code + 1) | std::uint64_t{warning} << (6 + m);
      return;
    }
    if (m == kShortMessages) {  // the sequence moves aside
      r.aside.emplace_back();
      for (std::uint64_t k = 0; k < m; ++k) r.aside.back().push_back(((r.code >> (6 + k)) & 1) != 0);
      r.code = (r.code & ~std::uint64_t{63}) | (kShortMessages + 1);
    }
    r.aside.back().push_back(warning);
  }
  void finish(int part) {
    const Recording& r = parts_[part];
    codes_[r.entry] = (r.code & 63) > kShortMessages
                          ? kLong | std::uint64_t(part) << kLongPart | (r.aside.size() - 1)
                          : r.code;
  }
  // Marks `entry` as dropped. Outer entries never are.
  void drop(std::uint32_t entry) { codes_[entry] = kDropped; }
  // Keeps the codes of the entries not dropped, in order, for the list
  // once the dropped entries are removed. Reads no entry, so the list may
  // be compacted meanwhile.
  void keepUndropped(std::size_t entries) {
    std::size_t kept = 0;
    for (std::size_t j = 0; j < entries; ++j) {
      const std::uint64_t code = codes_[j];
      codes_[kept] = code;
      kept += code != kDropped;
    }
  }
  // Calls write(warning) for each message of `entry`, in order.
  template <typename Write>
  void replay(std::size_t entry, Write write) const {
    const std::uint64_t code = codes_[entry];
    if (code == kDropped) return;
    if (code & kLong) {
      const Recording& r = parts_[(code >> kLongPart) & (kMaxParts - 1)];
      for (const bool warning : r.aside[code & kLongIndex]) write(warning);
      return;
    }
    for (std::uint64_t m = 0; m < (code & 63); ++m) write(((code >> (6 + m)) & 1) != 0);
  }

 private:
  // A cache line each, so that the parts do not share one.
  struct alignas(64) Recording {
    std::vector<std::vector<bool>> aside;
    std::uint64_t code = 0;  // the sequence being added to
    std::uint32_t entry = 0;
  };
  std::unique_ptr<std::uint64_t[]> memory_;
  std::uint64_t* codes_;
  Recording parts_[kMaxParts];
};

namespace {

// Resolves as resolveDuplicates does, and sets *codes to the messages, or to
// null when there are none. Returns true when any entry was dropped.
bool resolve(WordList* list, std::unique_ptr<MessageCodes>* codes) {
  // Only entries with the same word can pair, and the pairs of one word
  // change only that word's entries, so the walk of the plain all-pairs scan
  // can run word by word on a group's members, which lie side by side. The
  // messages are written afterwards in the scan's order: by outer entry.
  if (list->size() < 2) return false;
  WordGroups groups(*list);
  if (groups.empty()) return false;
  std::uint64_t* room = nullptr;
  std::unique_ptr<std::uint64_t[]> memory = groups.releaseScratch(&room);
  codes->reset(new MessageCodes(list->size(), std::move(memory), room));
  MessageCodes& messages = **codes;
  // A cache line for each part: the parts may run at once.
  struct alignas(64) Outcome {
    bool removed = false;
  };
  Outcome outcomes[kMaxParts];
  groups.forEach([&](int part, Member* group, std::uint32_t size) {
    Outcome& outcome = outcomes[part];
    // Walks in list order; a member that a walk drops leaves the group.
    for (std::uint32_t p = 0; p < size; ++p) {
      const Member outer = group[p];
      messages.start(part, outer.entry);
      std::uint32_t kept = 0;
      for (std::uint32_t q = 0; q < size; ++q) {
        const Member m = group[q];
        if (q != p) {
          const bool same = m.translationClass == outer.translationClass;
          messages.add(part, same);
          if (same) {
            list->drop(m.entry);
            messages.drop(m.entry);
            outcome.removed = true;
            continue;
          }
        } else {
          p = kept;  // where the outer member now sits
        }
        group[kept++] = m;
      }
      size = kept;
      messages.finish(part);
    }
  });
  bool removed = false;
  for (const Outcome& outcome : outcomes) removed = removed || outcome.removed;
  return removed;
}

void writeMessages(const MessageCodes& messages, const WordList& list, OutputBuffer* out) {
  for (std::size_t j = 0; j < list.size(); ++j) {
    const std::string_view word = list.word(j);
    messages.replay(j, [out, word](bool warning) {
      out->line(warning ? "warning: duplicate string - " : "error: duplicate string - ", word);
    });
  }
}

}  // namespace

bool resolveDuplicates(WordList* list, OutputBuffer* out) {
  std::unique_ptr<MessageCodes> messages;
  const bool dropped = resolve(list, &messages);
  if (messages != nullptr) writeMessages(*messages, *list, out);
  return dropped;
}

DuplicateMessages::DuplicateMessages() = default;
DuplicateMessages::~DuplicateMessages() = default;
DuplicateMessages::DuplicateMessages(DuplicateMessages&&) noexcept = default;
DuplicateMessages& DuplicateMessages::operator=(DuplicateMessages&&) noexcept = default;

void DuplicateMessages::write(const WordList& list, OutputBuffer* out) const {
  if (codes_ != nullptr) writeMessages(*codes_, list, out);
}

DuplicateMessages findDuplicates(WordList* list) {
  DuplicateMessages messages;
  messages.droppedAny_ = resolve(list, &messages.codes_);
  if (messages.droppedAny_) {
    // Outer entries are never dropped, so every message stays with its entry.
    // The codes and the list compact at once: neither reads the other.
    MessageCodes& codes = *messages.codes_;
    const std::size_t entries = list->size();
    const auto keepCodes = [&codes, entries] { codes.keepUndropped(entries); };
    const auto compact = [list] { compactWordList(list); };
    if (entries >= kThreadedEntries) {
      platform::runBoth(keepCodes, compact);
    } else {
      keepCodes();
      compact();
    }
  }
  return messages;
}

void findFirstOccurrences(const WordList& list, std::vector<std::uint32_t>* sameWord,
                          std::vector<std::uint32_t>* samePair) {
  const std::size_t n = list.size();
  sameWord->resize(n);
  samePair->resize(n);
  for (std::size_t i = 0; i < n; ++i) (*sameWord)[i] = (*samePair)[i] = static_cast<std::uint32_t>(i);
  if (n < 2) return;
  // A cache line for each part: the parts may run at once.
  struct alignas(64) Firsts {
    std::vector<std::uint32_t> ofClass;
  };
  Firsts firstsOfPart[kMaxParts];
  WordGroups groups(list);
  groups.forEach([&](int part, const Member* group, std::uint32_t size) {
    // Members are in list order and classes numbered as they first appear.
    std::vector<std::uint32_t>& firsts = firstsOfPart[part].ofClass;
    firsts.clear();
    for (std::uint32_t k = 0; k < size; ++k) {
      const Member m = group[k];
      if (m.translationClass == firsts.size()) firsts.push_back(m.entry);
      (*sameWord)[m.entry] = group[0].entry;
      (*samePair)[m.entry] = firsts[m.translationClass];
    }
  });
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

bool writeCleanedList(const WordList& list, std::FILE* file) {
  OutputBuffer out(file);
  appendWordListText(list, &out);
  return out.flush();
}
