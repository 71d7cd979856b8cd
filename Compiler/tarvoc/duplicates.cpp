// Resolves duplicates with the result of the all-pairs scan without its n²
// pairs. Only entries with the same word ever pair, so the entries are
// sorted to group each word's, and the list is walked in order, each entry
// scanning its word's group where the plain scan scans the whole list.
#include "duplicates.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::uint32_t kNone = ~std::uint32_t{0};

// The entries that are not dropped, by word, then translation, then place in
// the list.
std::vector<std::uint32_t> sortedByEntry(const WordList& list) {
  std::vector<std::uint32_t> order;
  order.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list.word(i).empty()) order.push_back(static_cast<std::uint32_t>(i));
  }
  std::stable_sort(order.begin(), order.end(), [&list](std::uint32_t a, std::uint32_t b) {
    const int byWord = list.word(a).compare(list.word(b));
    return byWord != 0 ? byWord < 0 : list.translation(a) < list.translation(b);
  });
  return order;
}

// Calls visit(begin, end) for each run [begin, end) of `order` whose entries
// share their word.
template <typename Visit>
void forEachWord(const WordList& list, const std::vector<std::uint32_t>& order,
                 const Visit& visit) {
  for (std::size_t begin = 0, end; begin < order.size(); begin = end) {
    end = begin + 1;
    while (end < order.size() && list.word(order[end]) == list.word(order[begin])) ++end;
    visit(begin, end);
  }
}

}  // namespace

bool resolveDuplicates(WordList* list, Report* out) {
  // The words of two or more entries, each a group: its members in list
  // order, at [start, end) of `members`. Each member's translation has a
  // class, shared exactly by the members with the same translation.
  std::vector<std::uint32_t> members = sortedByEntry(*list);
  struct Group {
    std::size_t start;
    std::size_t end;
  };
  std::vector<Group> groups;
  std::vector<std::uint32_t> groupOf(list->size(), kNone);
  std::vector<std::uint32_t> classOf(list->size());
  forEachWord(*list, members, [&](std::size_t begin, std::size_t end) {
    if (end - begin < 2) return;
    std::uint32_t translationClass = 0;
    for (std::size_t k = begin; k < end; ++k) {
      if (k > begin && list->translation(members[k]) != list->translation(members[k - 1])) {
        ++translationClass;
      }
      classOf[members[k]] = translationClass;
      groupOf[members[k]] = static_cast<std::uint32_t>(groups.size());
    }
    std::sort(members.begin() + begin, members.begin() + end);
    groups.push_back({begin, end});
  });

  bool removedAny = false;
  // The plain scan's outer entry j meets, as inner entries, exactly the
  // other surviving members of its group, in list order. Its drops leave
  // the group, so later outer entries no longer meet them, as in the scan.
  for (std::size_t j = 0; j < list->size(); ++j) {
    if (groupOf[j] == kNone || list->word(j).empty()) continue;
    Group& group = groups[groupOf[j]];
    const std::string_view word = list->word(j);
    std::size_t kept = group.start;
    for (std::size_t k = group.start; k < group.end; ++k) {
      const std::uint32_t i = members[k];
      if (i != j && classOf[i] == classOf[j]) {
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
  const std::size_t n = list.size();
  sameWord->resize(n);
  samePair->resize(n);
  for (std::size_t i = 0; i < n; ++i) (*sameWord)[i] = (*samePair)[i] = static_cast<std::uint32_t>(i);
  const std::vector<std::uint32_t> order = sortedByEntry(list);
  forEachWord(list, order, [&](std::size_t begin, std::size_t end) {
    // The sort keeps list order among equal pairs, so each pair's first
    // member comes first; the word's first is the least of those.
    std::uint32_t firstOfWord = order[begin];
    std::uint32_t firstOfPair = order[begin];
    for (std::size_t k = begin; k < end; ++k) {
      if (list.translation(order[k]) != list.translation(firstOfPair)) firstOfPair = order[k];
      firstOfWord = std::min(firstOfWord, order[k]);
      (*samePair)[order[k]] = firstOfPair;
    }
    for (std::size_t k = begin; k < end; ++k) (*sameWord)[order[k]] = firstOfWord;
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
  std::string text;
  appendWordListText(list, &text);
  return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}
