#include "duplicates.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "atomic_file.h"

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

// Entries grouped by word: the members of group g, in index order, are
// members[start[g]] .. members[start[g] + size[g] - 1]. Indexes fit 32 bits
// because a WordList holds fewer than 2^32 entries.
struct WordGroups {
  bool allDistinct = false;
  std::vector<std::uint32_t> groupOf;
  std::vector<std::uint32_t> start;
  std::vector<std::uint32_t> size;
  std::vector<std::uint32_t> members;
};

WordGroups groupByWord(const WordList& list) {
  const std::size_t n = list.size();
  WordGroups groups;
  groups.groupOf.resize(n);
  {
    // Open addressing, at most half full: a slot holds a group id + 1, and
    // firstOf the entry whose word names that group.
    std::size_t capacity = 16;
    while (capacity < 2 * n) capacity *= 2;
    const std::size_t mask = capacity - 1;
    std::vector<std::uint32_t> slots(capacity, 0);
    std::vector<std::uint32_t> firstOf;
    for (std::size_t i = 0; i < n; ++i) {
      const std::string_view word = list.word(i);
      std::size_t slot = static_cast<std::size_t>(hashWord(word) >> 20) & mask;
      for (;;) {
        const std::uint32_t id = slots[slot];
        if (id == 0) {
          firstOf.push_back(static_cast<std::uint32_t>(i));
          slots[slot] = static_cast<std::uint32_t>(firstOf.size());
          groups.groupOf[i] = static_cast<std::uint32_t>(firstOf.size() - 1);
          break;
        }
        if (list.word(firstOf[id - 1]) == word) {
          groups.groupOf[i] = id - 1;
          break;
        }
        slot = (slot + 1) & mask;
      }
    }
    groups.allDistinct = firstOf.size() == n;
    if (groups.allDistinct) return groups;
    groups.size.assign(firstOf.size(), 0);
  }
  for (std::size_t i = 0; i < n; ++i) ++groups.size[groups.groupOf[i]];
  groups.start.resize(groups.size.size());
  std::uint32_t next = 0;
  for (std::size_t g = 0; g < groups.size.size(); ++g) {
    groups.start[g] = next;
    next += groups.size[g];
  }
  groups.members.resize(n);
  std::vector<std::uint32_t> filled(groups.start);
  for (std::size_t i = 0; i < n; ++i) {
    groups.members[filled[groups.groupOf[i]]++] = static_cast<std::uint32_t>(i);
  }
  return groups;
}

}  // namespace

bool resolveDuplicates(WordList* list, OutputBuffer* out) {
  // Only entries with the same word can pair, so each outer entry walks its
  // own group rather than the whole list. Dropped members are pruned from the
  // group as the walk passes them; the walk order is still index order, which
  // keeps the messages in the order of the plain all-pairs scan.
  WordGroups groups = groupByWord(*list);
  if (groups.allDistinct) return false;
  bool removedAny = false;
  for (std::size_t j = 0; j < list->size(); ++j) {
    const std::string_view word = list->word(j);
    if (word.empty()) continue;
    const std::string_view translation = list->translation(j);
    const std::uint32_t g = groups.groupOf[j];
    std::uint32_t* member = &groups.members[groups.start[g]];
    std::uint32_t kept = 0;
    for (std::uint32_t k = 0; k < groups.size[g]; ++k) {
      const std::uint32_t i = member[k];
      if (i != j) {
        if (list->word(i).empty()) continue;  // dropped earlier: prune it
        if (list->translation(i) == translation) {
          out->line("warning: duplicate string - ", word);
          list->drop(i);
          removedAny = true;
          continue;
        }
        out->line("error: duplicate string - ", word);
      }
      member[kept++] = i;
    }
    groups.size[g] = kept;
  }
  return removedAny;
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
