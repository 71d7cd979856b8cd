#include "duplicates.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "atomic_file.h"

namespace {

// Entries grouped by word: the members of group g, in index order, are
// members[start[g]] .. members[start[g] + size[g] - 1].
struct WordGroups {
  std::vector<std::size_t> groupOf;
  std::vector<std::size_t> start;
  std::vector<std::size_t> size;
  std::vector<std::size_t> members;
};

WordGroups groupByWord(const WordList& list) {
  const std::size_t n = list.words.size();
  WordGroups groups;
  groups.groupOf.resize(n);
  {
    // The views point into the words, so the map must not outlive this
    // block: resolution empties words as it drops entries.
    std::unordered_map<std::string_view, std::size_t> ids;
    ids.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      auto it = ids.emplace(list.words[i], ids.size()).first;
      groups.groupOf[i] = it->second;
    }
    groups.size.assign(ids.size(), 0);
  }
  for (std::size_t i = 0; i < n; ++i) ++groups.size[groups.groupOf[i]];
  groups.start.resize(groups.size.size());
  std::size_t next = 0;
  for (std::size_t g = 0; g < groups.size.size(); ++g) {
    groups.start[g] = next;
    next += groups.size[g];
  }
  groups.members.resize(n);
  std::vector<std::size_t> filled(groups.start);
  for (std::size_t i = 0; i < n; ++i) {
    groups.members[filled[groups.groupOf[i]]++] = i;
  }
  return groups;
}

}  // namespace

bool resolveDuplicates(WordList* list, std::ostream& out) {
  // Only entries with the same word can pair, so each outer entry walks its
  // own group rather than the whole list. Dropped members are pruned from the
  // group as the walk passes them; the walk order is still index order, which
  // keeps the messages in the order of the plain all-pairs scan.
  WordGroups groups = groupByWord(*list);
  std::vector<std::string>& words = list->words;
  std::vector<std::string>& translations = list->translations;
  bool removedAny = false;
  for (std::size_t j = 0; j < words.size(); ++j) {
    if (words[j].empty()) continue;
    const std::size_t g = groups.groupOf[j];
    std::size_t* member = &groups.members[groups.start[g]];
    std::size_t kept = 0;
    for (std::size_t k = 0; k < groups.size[g]; ++k) {
      const std::size_t i = member[k];
      if (i != j) {
        if (words[i].empty()) continue;  // dropped earlier: prune it
        if (translations[i] == translations[j]) {
          out << "warning: duplicate string - " << words[j] << std::endl;
          words[i].clear();
          translations[i].clear();
          removedAny = true;
          continue;
        }
        out << "error: duplicate string - " << words[j] << std::endl;
      }
      member[kept++] = i;
    }
    groups.size[g] = kept;
  }
  return removedAny;
}

void compactWordList(WordList* list) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list->words.size(); ++i) {
    if (list->words[i].empty()) continue;
    if (kept != i) {
      list->words[kept] = std::move(list->words[i]);
      list->translations[kept] = std::move(list->translations[i]);
    }
    ++kept;
  }
  list->words.resize(kept);
  list->translations.resize(kept);
}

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
  std::string text;
  appendWordListText(list, &text);
  return writeFileAtomically(cleanedListName(source), text, true);
}
