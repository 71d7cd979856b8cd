// Resolves duplicates with the result of the all-pairs scan without its n²
// pairs. Only entries with the same word ever pair, so each word's entries
// are grouped, and the list is walked in order, each entry scanning its
// word's group where the plain scan scans the whole list.
#include "duplicates.h"

#include <string_view>
#include <unordered_map>
#include <utility>


namespace {

constexpr std::uint32_t kNone = ~std::uint32_t{0};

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
  std::vector<std::uint32_t>& sameWord = groups.sameWord;
  sameWord.resize(n);
  std::unordered_map<std::string_view, std::uint32_t> firstOf;
  // Each word's entries, counted on its first.
  std::vector<std::uint32_t> count(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string_view word = list.word(i);
    // try_emplace makes a node only for a word not yet seen.
    sameWord[i] = word.empty() ? static_cast<std::uint32_t>(i)
                               : firstOf.try_emplace(word, static_cast<std::uint32_t>(i)).first->second;
    if (!word.empty()) ++count[sameWord[i]];
  }
  // The groups laid out by the counts, in the order of their firsts.
  std::vector<std::size_t> next(n);
  std::size_t start = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (count[i] == 0) continue;
    groups.wordStarts.push_back(start);
    next[i] = start;
    start += count[i];
  }
  groups.wordStarts.push_back(start);
  groups.members.resize(start);
  for (std::size_t i = 0; i < n; ++i) {
    if (!list.word(i).empty()) groups.members[next[sameWord[i]]++] = static_cast<std::uint32_t>(i);
  }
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
