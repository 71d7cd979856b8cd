// What several test files share: lists made from plain entries, files in a
// temporary directory, reports read back, and the all-pairs scan in its
// plainest form. Only the tests link it.
#ifndef TARVOC_TEST_SUPPORT_H_
#define TARVOC_TEST_SUPPORT_H_

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "word_list.h"

// (word, translation) pairs; a dropped entry has an empty word.
using PlainEntries = std::vector<std::pair<std::string, std::string>>;

// A list of `entries`; those with an empty word are dropped ones, so that a
// list compares before compaction.
WordList makeList(const PlainEntries& entries);
PlainEntries entriesOf(const WordList& list);

// A path in a temporary directory of the test run's own, made on first use.
std::string tempPath(const std::string& name);
void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);

// Writes `text` to a file of its own, named for `name`, and opens it.
// Returns the opened reader's result.
bool openText(const std::string& text, LineReader* reader, const std::string& name = "list.txt");

// The entries that loading `text` gives; loading must succeed.
PlainEntries loadText(const std::string& text);

// A stream to a temporary file, for a Report to write to, and what it got,
// with the line ends read back as LF.
class CapturedStream {
 public:
  CapturedStream();
  ~CapturedStream();
  CapturedStream(const CapturedStream&) = delete;
  CapturedStream& operator=(const CapturedStream&) = delete;
  std::FILE* stream() const { return file_; }
  std::string text() const;

 private:
  std::FILE* file_;
};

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

#endif  // TARVOC_TEST_SUPPORT_H_
