// The duplicate scan in its plainest forms, the references that the tests
// and the benchmark hold the tool's own against. Header-only, so that the
// end-to-end suite uses them without linking any of the tool's code.
#ifndef TARVOC_REFERENCE_SCANS_H_
#define TARVOC_REFERENCE_SCANS_H_

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// (word, translation) pairs; a dropped entry has an empty word.
using PlainEntries = std::vector<std::pair<std::string, std::string>>;

// The all-pairs scan, quadratic on purpose: the reference for resolving
// duplicates.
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

// The scan pairs only entries with the same word, so the scan of each word's
// entries on their own, with the messages put in order of outer entry, is
// the same scan: one that lists too long for the plain form can take.
inline bool wordByWordScan(PlainEntries* entries, std::ostream& out) {
  PlainEntries& e = *entries;
  std::map<std::string, std::vector<std::size_t>> byWord;
  for (std::size_t i = 0; i < e.size(); ++i) byWord[e[i].first].push_back(i);
  std::vector<std::string> messagesOf(e.size());
  bool removedAny = false;
  for (const auto& word : byWord) {
    for (const std::size_t j : word.second) {
      for (const std::size_t i : word.second) {
        if (i == j || e[j].first.empty() || e[i].first.empty()) continue;
        if (e[i].second == e[j].second) {
          messagesOf[j] += "warning: duplicate string - " + e[j].first + "\n";
          e[i].first.clear();
          e[i].second.clear();
          removedAny = true;
        } else {
          messagesOf[j] += "error: duplicate string - " + e[j].first + "\n";
        }
      }
    }
  }
  for (const std::string& m : messagesOf) out << m;
  return removedAny;
}

#endif  // TARVOC_REFERENCE_SCANS_H_
