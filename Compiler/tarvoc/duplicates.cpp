// Resolves duplicates with the result of the all-pairs scan without its n²
// pairs. Only entries with the same word ever pair, so the entries are
// sorted to group each word's, and the list is walked in order, each entry
// scanning its word's group where the plain scan scans the whole list.
#include "duplicates.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "list_line.h"

namespace {

constexpr std::uint32_t kNone = ~std::uint32_t{0};

// The entries that are not dropped, each word's side by side in list order;
// *wordStarts gets where each word's entries start, and then the end.
std::vector<std::uint32_t> groupByWord(const WordList& list, std::vector<std::size_t>* wordStarts) {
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
  const auto top = [bits](std::uint64_t key) { return key >> (64 - bits); };
  {
    std::vector<std::uint64_t> spare;
    sortByTopBits(&keys, &spare, bits);
  }
  std::vector<std::uint32_t> order;
  order.reserve(keys.size());
  for (const std::uint64_t key : keys) order.push_back(static_cast<std::uint32_t>(key));
  const auto word = [&](std::size_t k) { return list.word(order[k]); };
  for (std::size_t begin = 0, end; begin < order.size(); begin = end) {
    bool oneWord = true;
    for (end = begin + 1; end < order.size() && top(keys[end]) == top(keys[begin]); ++end) {
      oneWord = oneWord && word(end) == word(begin);
    }
    if (oneWord) {
      wordStarts->push_back(begin);
      continue;
    }
    // Words that share those bits: apart by their bytes.
    std::stable_sort(order.begin() + begin, order.begin() + end,
                     [&list](std::uint32_t a, std::uint32_t b) { return list.word(a) < list.word(b); });
    for (std::size_t k = begin; k < end; ++k) {
      if (k == begin || word(k) != word(k - 1)) wordStarts->push_back(k);
    }
  }
  wordStarts->push_back(order.size());
  return order;
}

// Sets (*classOf)[e] for the entries e of [begin, end), one word's in list
// order, to their translation's class: the index of the first entry with
// that translation among the firsts. Each entry is compared with the firsts
// of the classes before its own, which the all-pairs scan reports with
// errors, so the work is bounded by the messages.
void classifyTranslations(const WordList& list, const std::uint32_t* begin, const std::uint32_t* end,
                          std::vector<std::uint32_t>* firsts, std::vector<std::uint32_t>* classOf) {
  firsts->clear();
  for (const std::uint32_t* e = begin; e != end; ++e) {
    std::uint32_t c = 0;
    while (c < firsts->size() && list.translation((*firsts)[c]) != list.translation(*e)) ++c;
    if (c == firsts->size()) firsts->push_back(*e);
    (*classOf)[*e] = c;
  }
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
  // The words of two or more entries, each a group: its members in list
  // order, at [start, end) of `members`.
  std::vector<std::size_t> wordStarts;
  std::vector<std::uint32_t> members = groupByWord(*list, &wordStarts);
  struct Group {
    std::size_t start;
    std::size_t end;
  };
  std::vector<Group> groups;
  std::vector<std::uint32_t> groupOf(list->size(), kNone);
  std::vector<std::uint32_t> classOf(list->size());
  std::vector<std::uint32_t> firsts;
  for (std::size_t w = 0; w + 1 < wordStarts.size(); ++w) {
    const std::size_t start = wordStarts[w];
    const std::size_t end = wordStarts[w + 1];
    if (end - start < 2) continue;
    classifyTranslations(*list, &members[start], &members[0] + end, &firsts, &classOf);
    for (std::size_t k = start; k < end; ++k) groupOf[members[k]] = static_cast<std::uint32_t>(groups.size());
    groups.push_back({start, end});
  }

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
  std::vector<std::size_t> wordStarts;
  const std::vector<std::uint32_t> order = groupByWord(list, &wordStarts);
  std::vector<std::uint32_t> classOf(n);
  std::vector<std::uint32_t> firsts;
  for (std::size_t w = 0; w + 1 < wordStarts.size(); ++w) {
    const std::uint32_t* const begin = &order[wordStarts[w]];
    const std::uint32_t* const end = &order[0] + wordStarts[w + 1];
    classifyTranslations(list, begin, end, &firsts, &classOf);
    for (const std::uint32_t* e = begin; e != end; ++e) {
      (*sameWord)[*e] = *begin;
      (*samePair)[*e] = firsts[classOf[*e]];
    }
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
