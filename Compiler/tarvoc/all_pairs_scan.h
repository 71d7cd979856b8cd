// The all-pairs duplicate scan in its plainest form, quadratic on purpose:
// the reference that the tests and benchmarks hold resolveDuplicates to.
#ifndef TARVOC_ALL_PAIRS_SCAN_H_
#define TARVOC_ALL_PAIRS_SCAN_H_

#include <ostream>
#include <string>
#include <vector>

#include "word_list.h"

inline bool allPairsScan(WordList* list, std::ostream& out) {
  std::vector<std::string>& w = list->words;
  std::vector<std::string>& t = list->translations;
  bool removedAny = false;
  for (std::size_t j = 0; j < w.size(); ++j) {
    for (std::size_t i = 0; i < w.size(); ++i) {
      if (i == j || w[i] != w[j] || w[j].empty()) continue;
      if (t[i] == t[j]) {
        out << "warning: duplicate string - " << w[j] << std::endl;
        w[i].clear();
        t[i].clear();
        removedAny = true;
      } else {
        out << "error: duplicate string - " << w[j] << std::endl;
      }
    }
  }
  return removedAny;
}

#endif  // TARVOC_ALL_PAIRS_SCAN_H_
