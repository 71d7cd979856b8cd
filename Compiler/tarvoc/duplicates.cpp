// Resolves duplicates with the result of the all-pairs scan without its n²
// pairs. Only entries with the same word ever pair, so the entries are
// sorted to group each word's, and the list is walked in order, each entry
// scanning its word's group where the plain scan scans the whole list.
#include "duplicates.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>

#include "list_line.h"

namespace {

constexpr std::uint32_t kNone = ~std::uint32_t{0};

// The entries that are not dropped, sorted so that a run of them holds all
// entries of its words, in list order; *runStarts gets where each run
// starts, and then the end.
std::vector<std::uint32_t> sortByWordHash(const WordList& list, std::vector<std::size_t>* runStarts) {
  // Sorted by a hash of the word in the upper 32 bits, which spares
  // comparing the bytes of words that differ, and the entry in the lower,
  // so list order holds within a word. A list has fewer than 2^32 entries.
  // In its plain form std::stable_sort of the entries by their words' bytes,
  // which makes a run on merged lesson files about 35% longer.
  std::vector<std::uint64_t> keys;
  keys.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string_view word = list.word(i);
    if (!word.empty()) keys.push_back((std::hash<std::string_view>()(word) & 0xffffffff00000000u) | i);
  }
  // Only the hash's top bits are sorted by: six more than it takes to count
  // the entries, so that words which share them stay rare. In its plain form
  // std::stable_sort by those bits; the radix sort makes a run on merged
  // lesson files about 15% faster.
  int bits = 6;
  while (bits < 32 && (std::size_t{1} << (bits - 6)) < keys.size()) ++bits;
  {
    std::vector<std::uint64_t> spare;
    sortByTopBits(&keys, &spare, bits);
  }
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (k == 0 || keys[k] >> (64 - bits) != keys[k - 1] >> (64 - bits)) runStarts->push_back(k);
  }
  runStarts->push_back(keys.size());
  std::vector<std::uint32_t> order(keys.size());
  for (std::size_t k = 0; k < keys.size(); ++k) order[k] = static_cast<std::uint32_t>(keys[k]);
  return order;
}

// Each word's entries and each entry's firsts.
struct WordGroups {
  // The entries that are not dropped, each word's side by side in list
  // order, and where each word's start, and then the end.
  std::vector<std::uint32_t> members;
  std::vector<std::size_t> wordStarts;
  // Per entry, the first entry with its word, and the first with its word
  // and translation: the entry itself when it is the first. A dropped entry
  // is a word of its own.
  std::vector<std::uint32_t> sameWord;
  std::vector<std::uint32_t> samePair;
};

WordGroups groupByWord(const WordList& list) {
  const std::size_t n = list.size();
  WordGroups groups;
  std::vector<std::size_t> runStarts;
  groups.members = sortByWordHash(list, &runStarts);
  std::vector<std::uint32_t>& members = groups.members;
  std::vector<std::uint32_t>& sameWord = groups.sameWord;
  sameWord.resize(n);
  for (std::size_t i = 0; i < n; ++i) sameWord[i] = static_cast<std::uint32_t>(i);
  // Each run taken for one word, its first entry standing for it, and
  // checked in list order: there the entries' bytes come in turn and the
  // firsts' are few and stay in the cache, where in the sort's order each
  // look is a miss. Checked in the sort's order, a run on merged lesson
  // files took about 2% longer, and on ten times their entries about 25%.
  for (std::size_t r = 0; r + 1 < runStarts.size(); ++r) {
    for (std::size_t k = runStarts[r]; k < runStarts[r + 1]; ++k) sameWord[members[k]] = members[runStarts[r]];
  }
  std::vector<bool> mixed(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    if (sameWord[i] != i && list.word(i) != list.word(sameWord[i])) mixed[sameWord[i]] = true;
  }
  for (std::size_t r = 0; r + 1 < runStarts.size(); ++r) {
    const std::size_t begin = runStarts[r];
    const std::size_t end = runStarts[r + 1];
    if (!mixed[members[begin]]) {
      groups.wordStarts.push_back(begin);
      continue;
    }
    // Words that share the run: apart by their bytes.
    std::stable_sort(members.begin() + begin, members.begin() + end,
                     [&list](std::uint32_t a, std::uint32_t b) { return list.word(a) < list.word(b); });
    for (std::size_t k = begin; k < end; ++k) {
      if (k == begin || list.word(members[k]) != list.word(members[k - 1])) groups.wordStarts.push_back(k);
      sameWord[members[k]] = members[groups.wordStarts.back()];
    }
  }
  groups.wordStarts.push_back(members.size());
  // The first entry of each translation of a word keeps the first of the
  // word's next translation: an entry is compared with the firsts of the
  // translations before its own, which the all-pairs scan reports with
  // errors, so the work is bounded by the messages.
  std::vector<std::uint32_t>& samePair = groups.samePair;
  samePair.resize(n);
  std::vector<std::uint32_t> nextTranslation(n, kNone);
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t t = sameWord[i];
    // A new translation joins the word's as its last, and then matches.
    while (list.translation(t) != list.translation(i)) {
      if (nextTranslation[t] == kNone) nextTranslation[t] = static_cast<std::uint32_t>(i);
      t = nextTranslation[t];
    }
    samePair[i] = t;
  }
  return groups;
}

}  // namespace

void sortByTopBits(std::vector<std::uint64_t>* keys, std::vector<std::uint64_t>* spare, int bits) {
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

bool resolveDuplicates(WordList* list, Report* out) {
  WordGroups groups = groupByWord(*list);
  std::vector<std::uint32_t>& members = groups.members;
  // The words of two or more entries, each a group: its members in list
  // order, at [start, end) of `members`.
  struct Group {
    std::size_t start;
    std::size_t end;
  };
  std::vector<Group> words;
  std::vector<std::uint32_t> groupOf(list->size(), kNone);
  for (std::size_t w = 0; w + 1 < groups.wordStarts.size(); ++w) {
    const std::size_t start = groups.wordStarts[w];
    const std::size_t end = groups.wordStarts[w + 1];
    if (end - start < 2) continue;
    for (std::size_t k = start; k < end; ++k) groupOf[members[k]] = static_cast<std::uint32_t>(words.size());
    words.push_back({start, end});
  }

  bool removedAny = false;
  // The plain scan's outer entry j meets, as inner entries, exactly the
  // other surviving members of its group, in list order. Its drops leave
  // the group, so later outer entries no longer meet them, as in the scan.
  for (std::size_t j = 0; j < list->size(); ++j) {
    if (groupOf[j] == kNone || list->word(j).empty()) continue;
    Group& group = words[groupOf[j]];
    const std::string_view word = list->word(j);
    const std::uint32_t pair = groups.samePair[j];
    std::size_t kept = group.start;
    for (std::size_t k = group.start; k < group.end; ++k) {
      const std::uint32_t i = members[k];
      if (i != j && groups.samePair[i] == pair) {
        out->line({"warning: duplicate string - ", word});
        list->drop(i);
        removedAny = true;
        continue;
      }
      if (i != j) out->line({"error: duplicate string - ", word});
      members[kept++] = i;
    }
    group.end = kept;
  }
  return removedAny;
}

void findFirstOccurrences(const WordList& list, std::vector<std::uint32_t>* sameWord,
                          std::vector<std::uint32_t>* samePair) {
  WordGroups groups = groupByWord(list);
  *sameWord = std::move(groups.sameWord);
  *samePair = std::move(groups.samePair);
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
  // In pieces: the whole text at once would be the peak of a long list's
  // memory.
  std::string text;
  bool first = true;
  for (std::size_t i = 0; i < list.size(); ++i) {
    appendListLine(list.word(i), list.translation(i), &text);
    if (text.size() >= (1 << 16) || i + 1 == list.size()) {
      if (first) markAsUtf8IfNeeded(&text);
      first = false;
      if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) return false;
      text.clear();
    }
  }
  return true;
}
