// The all-pairs duplicate scan in its plainest form, quadratic on purpose:
// the reference that the tests and benchmarks hold resolveDuplicates to.
#ifndef TARVOC_ALL_PAIRS_SCAN_H_
#define TARVOC_ALL_PAIRS_SCAN_H_

#include <ostream>
#include <string>
#include <utility>
#include <vector>

// (word, translation) pairs; a dropped entry has an empty word.
using PlainEntries = std::vector<std::pair<std::string, std::string>>;

inline bool allPairsScan(PlainEntries* entries, std::ostream& out) {
  PlainEntries& e = *entries;
  bool removedAny = false;
  for (std::size_t j = 0; j < e.size(); ++j) {
    for (std::size_t i = 0; i < e.size(); ++i) {
      if (i == j || e[i].first != e[j].first || e[j].first.empty()) continue;
      if (e[i].second == e[j].second) {
        out << "warning: duplicate string - " << e[j].first << '\n';
        e[i].first.clear();
        e[i].second.clear();
        removedAny = true;
      } else {
        out << "error: duplicate string - " << e[j].first << '\n';
      }
    }
  }
  return removedAny;
}

#endif  // TARVOC_ALL_PAIRS_SCAN_H_
