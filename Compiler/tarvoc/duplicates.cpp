// Resolves duplicates with the result of the all-pairs scan, in time linear
// in the list and the messages. Only entries with the same word ever pair,
// so the work is: hash each word, sort the hashes to group the entries of
// every word that two or more entries have, then walk the list in order and
// scan each entry's group where the plain scan scans the whole list.
#include "duplicates.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "byte_copy.h"
#include "platform.h"

namespace {

// How many of a hash's upper bits the sort looks at, for `n` entries: six
// more than it takes to count them, so that unrelated words that share them
// (which grouping sorts out) stay rare.
int sortBits(std::size_t n) {
  int bits = 6;
  while (bits < 32 && (std::size_t{1} << (bits - 6)) < n) ++bits;
  return bits;
}

}  // namespace

void sortByTopBits(std::vector<std::uint64_t>* keys, std::vector<std::uint64_t>* spare,
                   int bits) {
  // A pass per 11 bits or fewer, each a streaming read and at most 2048
  // places to write to, where a comparison sort's passes are many more.
  const int passes = (bits + 10) / 11;
  const int digitBits = (bits + passes - 1) / passes;
  const std::uint64_t mask = (std::uint64_t{1} << digitBits) - 1;
  spare->resize(keys->size());
  std::vector<std::size_t> starts(std::size_t{1} << digitBits);
  for (int shift = 64 - bits; shift < 64; shift += digitBits) {
    std::fill(starts.begin(), starts.end(), 0);
    for (const std::uint64_t key : *keys) ++starts[(key >> shift) & mask];
    std::size_t start = 0;
    for (std::size_t& s : starts) {
      const std::size_t count = s;
      s = start;
      start += count;
    }
    for (const std::uint64_t key : *keys) (*spare)[starts[(key >> shift) & mask]++] = key;
    keys->swap(*spare);
  }
}

namespace {

constexpr std::uint64_t kNone = ~std::uint64_t{0};

// The entries of every word that two or more entries have, each word's a
// group, in list order, and the groups side by side. A member is its entry
// in the low 32 bits, its translation's class in the next 31 and, in the top
// bit, whether it is the last of its group: entries of one word share a class
// exactly when their translations are equal; a word has fewer than 2^31 of
// them in any list that fits in memory (its entries alone would take 32 GiB).
// Marking the last member rather than keeping sizes apart, the walk finds a
// group in one look.
struct WordGroups {
  std::vector<std::uint64_t> members;
  // Each entry's class in the high 32 bits and where its group starts in
  // the low 32, or kNone for a word of its own.
  std::vector<std::uint64_t> placeOf;
};

constexpr std::uint64_t kLast = std::uint64_t{1} << 63;

std::uint32_t entryOf(std::uint64_t keyOrMember) { return static_cast<std::uint32_t>(keyOrMember); }
std::uint32_t classOf(std::uint64_t member) {
  return static_cast<std::uint32_t>((member & ~kLast) >> 32);
}

// A key with what grouping compares of its entry, looked up ahead of the
// comparing (see groupRuns).
struct View {
  std::uint64_t key;
  std::string_view word;
  std::string_view translation;
  // The entry's first and last byte: entries of one word with equal
  // translations end in the same byte, and most that differ do not.
  char first;
  char last;
};

bool sameWord(const View& a, const View& b) {
  return a.first == b.first && a.word.size() == b.word.size() &&
         sameBytes(a.word.data(), b.word.data(), a.word.size());
}

bool sameTranslation(const View& a, const View& b) {
  return a.last == b.last && a.translation.size() == b.translation.size() &&
         sameBytes(a.translation.data(), b.translation.data(), a.translation.size());
}

// Makes the views [begin, end), all of one word and in list order, a group,
// their members written from `*to` on, using `firsts` for the first view of
// each class.
void addGroup(const View* begin, const View* end, std::uint64_t** to,
              std::vector<const View*>* firsts, WordGroups* groups) {
  if (end - begin < 2) return;
  const auto start = static_cast<std::uint64_t>(*to - groups->members.data());
  firsts->clear();
  for (const View* v = begin; v != end; ++v) {
    // Against the first entry of every class so far: that work is bounded by
    // the messages the walk will write.
    std::uint32_t c = 0;
    while (c < firsts->size() && !sameTranslation(*(*firsts)[c], *v)) ++c;
    if (c == firsts->size()) firsts->push_back(v);
    const std::uint32_t entry = entryOf(v->key);
    *(*to)++ = (v + 1 == end ? kLast : 0) | std::uint64_t{c} << 32 | entry;
    groups->placeOf[entry] = std::uint64_t{c} << 32 | start;
  }
}

// The memory that grouping reuses from one batch of runs to the next.
struct GroupScratch {
  std::vector<View> batch;  // the keys of the runs going through, as views
  std::vector<const View*> firsts;  // addGroup's
  std::vector<View> rest;
  std::vector<View> word;
};

// Groups the views of a run whose words share the top bits of their hashes
// but are not all one word, which is rare: each pass takes out one word.
void splitRun(const View* begin, const View* end, std::uint64_t** to, GroupScratch* scratch,
              WordGroups* groups) {
  std::vector<View>& rest = scratch->rest;
  std::vector<View>& word = scratch->word;
  rest.assign(begin, end);
  while (rest.size() > 1) {
    const View first = rest[0];
    word.clear();
    std::size_t others = 0;
    for (const View& v : rest) {
      if (sameWord(v, first)) {
        word.push_back(v);
      } else {
        rest[others++] = v;
      }
    }
    rest.resize(others);
    addGroup(word.data(), word.data() + word.size(), to, &scratch->firsts, groups);
  }
}

// Groups scratch->batch, runs of keys that share their top bits, each run
// ending at one of `runEnds`. The entries lie scattered over the list: looked
// up in loops of their own, before any is compared, their cache misses
// overlap instead of coming one after another.
void groupRuns(const WordList& list, const std::vector<std::size_t>& runEnds,
               std::uint64_t** to, GroupScratch* scratch, WordGroups* groups) {
  std::vector<View>& views = scratch->batch;
  for (View& v : views) {
    v.word = list.word(entryOf(v.key));
    v.translation = list.translation(entryOf(v.key));
  }
  for (View& v : views) {
    v.first = v.word[0];
    v.last = v.word.data()[v.word.size() + v.translation.size() - 1];
  }
  std::size_t start = 0;
  for (const std::size_t end : runEnds) {
    const View* const begin = &views[start];
    const View* same = begin + 1;
    while (same != &views[0] + end && sameWord(*same, *begin)) ++same;
    if (same == &views[0] + end) {  // one word: nearly always
      addGroup(begin, same, to, &scratch->firsts, groups);
    } else {
      splitRun(begin, &views[0] + end, to, scratch, groups);
    }
    start = end;
  }
}

WordGroups groupWords(const WordList& list) {
  WordGroups groups;
  // The hash of each entry's word in the upper half and the entry in the
  // lower. Sorted by the top bits, a run of keys with the same top bits holds
  // every entry of its words, in list order.
  std::vector<std::uint64_t>& keys = groups.members;
  std::vector<std::uint64_t>& spare = groups.placeOf;
  // A long list's arrays are new memory, which costs a page fault per 4 KB
  // as they fill, as much as the grouping itself: so large pages where the
  // system has them, and no array beyond these two.
  for (std::vector<std::uint64_t>* array : {&keys, &spare}) {
    array->reserve(list.size());
    platform::preferLargePages(array->data(), list.size() * sizeof(std::uint64_t));
  }
  keys.resize(list.size());
  std::size_t made = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string_view word = list.word(i);
    // Dropped entries pair with nothing.
    if (!word.empty()) keys[made++] = (std::hash<std::string_view>()(word) & 0xffffffff00000000u) | i;
  }
  keys.resize(made);
  const int bits = sortBits(list.size());
  sortByTopBits(&keys, &spare, bits);
  const auto top = [bits](std::uint64_t key) { return key >> (64 - bits); };

  // The sort's scratch holds the entries' places, and the members take the
  // place of the keys: one member per key at most, never ahead of it. The
  // runs of two keys or more go on a batch at a time.
  groups.placeOf.assign(list.size(), kNone);
  std::uint64_t* to = keys.data();
  constexpr std::size_t kBatch = 1024;
  GroupScratch scratch;
  std::vector<View>& batch = scratch.batch;
  std::vector<std::size_t> runEnds;
  for (std::size_t k = 0, end; k < keys.size(); k = end) {
    end = k + 1;
    while (end < keys.size() && top(keys[end]) == top(keys[k])) ++end;
    if (end - k < 2) continue;
    for (std::size_t key = k; key < end; ++key) batch.push_back({keys[key], {}, {}, 0, 0});
    runEnds.push_back(batch.size());
    if (batch.size() >= kBatch) {
      groupRuns(list, runEnds, &to, &scratch, &groups);
      batch.clear();
      runEnds.clear();
    }
  }
  if (!batch.empty()) groupRuns(list, runEnds, &to, &scratch, &groups);
  keys.resize(static_cast<std::size_t>(to - keys.data()));
  return groups;
}

}  // namespace

bool resolveDuplicates(WordList* list, OutputBuffer* out) {
  WordGroups groups = groupWords(*list);
  bool removedAny = false;
  // The plain scan's outer entry j meets, as inner entries, exactly the
  // other surviving members of its group, in list order. Its drops leave
  // the group, so later outer entries no longer meet them, as in the scan.
  for (std::size_t j = 0; j < list->size(); ++j) {
    const std::uint64_t place = groups.placeOf[j];
    // The word is looked at only for an entry with a group: a list of
    // distinct words walks on placeOf alone.
    if (place == kNone || list->word(j).empty()) continue;
    std::uint64_t* const members = &groups.members[entryOf(place)];
    const std::uint32_t translationClass = classOf(place);
    const std::string_view word = list->word(j);
    std::uint64_t* kept = members;
    for (std::uint64_t* member = members;; ++member) {
      const bool last = (*member & kLast) != 0;
      const std::uint64_t m = *member & ~kLast;
      bool keep = true;
      if (entryOf(m) != j) {
        keep = classOf(m) != translationClass;
        out->line(keep ? "error: duplicate string - " : "warning: duplicate string - ", word);
        if (!keep) {
          list->drop(entryOf(m));
          removedAny = true;
        }
      }
      if (keep) *kept++ = m;
      if (last) break;
    }
    // j itself stays, so the group keeps a member to mark.
    kept[-1] |= kLast;
  }
  return removedAny;
}

void findFirstOccurrences(const WordList& list, std::vector<std::uint32_t>* sameWord,
                          std::vector<std::uint32_t>* samePair) {
  const std::size_t n = list.size();
  sameWord->resize(n);
  samePair->resize(n);
  for (std::size_t i = 0; i < n; ++i) (*sameWord)[i] = (*samePair)[i] = static_cast<std::uint32_t>(i);
  const WordGroups groups = groupWords(list);
  std::vector<std::uint32_t> firstOfClass;
  for (std::size_t start = 0; start < groups.members.size();) {
    const std::uint64_t* const members = &groups.members[start];
    // Classes are numbered as they first appear in the group.
    firstOfClass.clear();
    std::size_t k = 0;
    for (bool last = false; !last; ++k) {
      last = (members[k] & kLast) != 0;
      const std::uint32_t entry = entryOf(members[k]);
      if (classOf(members[k]) == firstOfClass.size()) firstOfClass.push_back(entry);
      (*sameWord)[entry] = entryOf(members[0]);
      (*samePair)[entry] = firstOfClass[classOf(members[k])];
    }
    start += k;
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

bool writeCleanedList(const WordList& list, std::FILE* file) {
  OutputBuffer out(file);
  appendWordListText(list, &out);
  return out.flush();
}
