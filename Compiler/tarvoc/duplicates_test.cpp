#include "duplicates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "reference_scans.h"
#include "first_difference.h"
#include "test_support.h"

namespace {

using Entries = PlainEntries;

// Resolves *list, returning the messages written.
std::string resolve(WordList* list, bool* removed) {
  CapturedStream stream;
  Report out(stream.stream());
  *removed = resolveDuplicates(list, &out);
  // The report has to be flushed before the captured text is read, or messages still held in it
  // would be missing from the comparison.
  EXPECT_TRUE(out.flush());
  return stream.text();
}

std::string show(const Entries& entries) {
  std::string out;
  for (const auto& e : entries) out += "('" + e.first + "','" + e.second + "')";
  return out;
}

// The messages follow the pair order. For (a,x), (a,y), (a,x), outer entry 0 conflicts with 1 and
// drops 2, then outer entry 1 conflicts with 0: error, warning, error. A conflict is therefore
// reported from both sides and a drop once.
TEST(DuplicatesTest, Cases) {
  const std::string w = "warning: duplicate string - ";
  const std::string e = "error: duplicate string - ";
  static const struct {
    Entries in;
    std::string messages;
    Entries out;
  } cases[] = {
      {{{"cat", "chat"}, {"cat", "chat"}}, w + "cat\n", {{"cat", "chat"}}},
      {{{"cat", "chat"}, {"cat", "chien"}},
       e + "cat\n" + e + "cat\n",
       {{"cat", "chat"}, {"cat", "chien"}}},
      {{{"a", "x"}, {"a", "y"}, {"a", "x"}},
       e + "a\n" + w + "a\n" + e + "a\n",
       {{"a", "x"}, {"a", "y"}}},
      {{{"a", "x"}, {"a", "y"}, {"a", "y"}},
       e + "a\n" + e + "a\n" + e + "a\n" + w + "a\n",
       {{"a", "x"}, {"a", "y"}}},
      {{{"a", "x"}, {"a", "x"}, {"a", "x"}}, w + "a\n" + w + "a\n", {{"a", "x"}}},
      {{{"dog", ""}, {"dog", ""}}, w + "dog\n", {{"dog", ""}}},
      {{{"Cat", "x"}, {"cat", "x"}}, "", {{"Cat", "x"}, {"cat", "x"}}},
      // Translations of one length that end in the same byte differ.
      {{{"cat", "chat"}, {"cat", "chut"}},
       e + "cat\n" + e + "cat\n",
       {{"cat", "chat"}, {"cat", "chut"}}},
      {{{"b", "1"}, {"a", "1"}, {"b", "1"}, {"a", "2"}},
       w + "b\n" + e + "a\n" + e + "a\n",
       {{"b", "1"}, {"a", "1"}, {"a", "2"}}},
      {{}, "", {}},
  };
  for (const auto& c : cases) {
    WordList list = makeList(c.in);
    bool removed = false;
    const std::string messages = resolve(&list, &removed);
    // Until this call a dropped entry still takes a place as an empty pair, and the expected lists
    // hold the survivors alone.
    compactWordList(&list);
    EXPECT_EQ(c.messages, messages) << show(c.in);
    EXPECT_EQ(c.out, entriesOf(list)) << show(c.in);
    // The flag has to be true exactly when the list became shorter. Conflicts alone leave it
    // false.
    EXPECT_EQ(c.in.size() != c.out.size(), removed) << show(c.in);
  }
}

// Resolves `in` both ways: the messages, the entries kept and the result
// must be the same.
void expectAsAllPairsScan(const Entries& in) {
  // The two references are compared with each other first, so a failure there points at a
  // reference and not at resolveDuplicates. The assertions end this helper only, which is why
  // callers wrap it in ASSERT_NO_FATAL_FAILURE.
  WordList fast = makeList(in);
  Entries plain = in;
  bool fastRemoved = false;
  const std::string fastOut = resolve(&fast, &fastRemoved);
  std::ostringstream plainOut;
  const bool plainRemoved = allPairsScan(&plain, plainOut);
  Entries byWord = in;
  std::ostringstream byWordOut;
  ASSERT_EQ(plainRemoved, wordByWordScan(&byWord, byWordOut)) << show(in);
  ASSERT_EQ(plainOut.str(), byWordOut.str()) << show(in);
  ASSERT_EQ(plain, byWord) << show(in);
  ASSERT_EQ(plainOut.str(), fastOut) << show(in);
  // Neither side is compacted, so this also checks that the same positions were emptied.
  ASSERT_EQ(plain, entriesOf(fast)) << show(in);
  ASSERT_EQ(plainRemoved, fastRemoved) << show(in);
}

TEST(DuplicatesTest, MatchesAllPairsScanOnRandomLists) {
  // Translations of one length that end in one byte, or start with one.
  static const char* const kWords[] = {"a", "b", "c", "A"};
  static const char* const kTranslations[] = {"", "xz", "yz", "x", "xy"};
  std::mt19937 random(20261222);
  for (int round = 0; round < 20000; ++round) {
    // Up to nine entries drawn from 4 words and 5 translations make repeats and conflicts
    // frequent. Length 0 covers the empty list.
    std::uniform_int_distribution<int> length(0, 9);
    std::uniform_int_distribution<int> word(0, 3);
    std::uniform_int_distribution<int> translation(0, 4);
    Entries in;
    for (int n = length(random); n > 0; --n) {
      in.emplace_back(kWords[word(random)], kTranslations[translation(random)]);
    }
    ASSERT_NO_FATAL_FAILURE(expectAsAllPairsScan(in));
  }
}

// A word with many entries gives one outer entry more messages than a short
// record holds.
TEST(DuplicatesTest, MatchesAllPairsScanOnLargeGroups) {
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    std::uniform_int_distribution<int> word(0, 2);
    // Round 0 has a single translation, so each repeat is exact. Round 19 has twenty, so most
    // repeats conflict.
    std::uniform_int_distribution<int> translation(0, round);
    Entries in;
    for (int n = 0; n < 150; ++n) {
      in.emplace_back("w" + std::to_string(word(random)),
                      std::to_string(translation(random)) + "t");
    }
    ASSERT_NO_FATAL_FAILURE(expectAsAllPairsScan(in));
  }
}

// Enough distinct words that some share a hash: each is still its own word.
TEST(DuplicatesTest, ManyWordsEachRepeatedOnce) {
  constexpr int kWords = 300000;
  Entries in;
  std::string expected;
  for (int copy = 0; copy < 2; ++copy) {
    for (int i = 0; i < kWords; ++i) {
      in.emplace_back("w" + std::to_string(i), "t");
      if (copy == 0) expected += "warning: duplicate string - w" + std::to_string(i) + "\n";
    }
  }
  WordList list = makeList(in);
  bool removed = false;
  EXPECT_TRUE(sameSequence(expected, resolve(&list, &removed)));
  EXPECT_TRUE(removed);
  compactWordList(&list);
  in.resize(kWords);
  EXPECT_TRUE(sameSequence(in, entriesOf(list)));
}

// Long lists, with few or many entries a word; the first occurrences come
// from the same grouping.
TEST(DuplicatesTest, LargeListsMatchTheScanWordByWord) {
  std::mt19937 random(20261222);
  for (const int vocabulary : {20000, 500}) {
    std::uniform_int_distribution<int> word(0, vocabulary - 1);
    std::uniform_int_distribution<int> translation(0, 2);
    Entries in;
    for (int n = 0; n < 100000; ++n) {
      in.emplace_back("w" + std::to_string(word(random)), std::to_string(translation(random)));
    }
    std::map<std::string, std::uint32_t> firstWord;
    std::map<std::pair<std::string, std::string>, std::uint32_t> firstPair;
    std::vector<std::uint32_t> expectedSameWord;
    std::vector<std::uint32_t> expectedSamePair;
    for (std::uint32_t i = 0; i < in.size(); ++i) {
      expectedSameWord.push_back(firstWord.emplace(in[i].first, i).first->second);
      expectedSamePair.push_back(firstPair.emplace(in[i], i).first->second);
    }
    WordList list = makeList(in);
    std::vector<std::uint32_t> sameWord;
    std::vector<std::uint32_t> samePair;
    findFirstOccurrences(list, &sameWord, &samePair);
    EXPECT_TRUE(sameSequence(expectedSameWord, sameWord)) << vocabulary;
    EXPECT_TRUE(sameSequence(expectedSamePair, samePair)) << vocabulary;

    Entries plain = in;
    std::ostringstream expected;
    EXPECT_TRUE(wordByWordScan(&plain, expected));
    bool removed = false;
    EXPECT_TRUE(sameSequence(expected.str(), resolve(&list, &removed))) << vocabulary;
    EXPECT_TRUE(removed);
    EXPECT_TRUE(sameSequence(plain, entriesOf(list))) << vocabulary;
  }
}

// An empty word marks a dropped entry, an empty translation does not: (b, "") has to stay. Gaps at
// the start, in the middle and at the end are covered.
TEST(DuplicatesTest, CompactKeepsOrderAndPairs) {
  WordList list = makeList({{"", ""}, {"a", "1"}, {"", ""}, {"b", ""},
                            {"c", "3"}, {"", ""}});
  compactWordList(&list);
  EXPECT_EQ((Entries{{"a", "1"}, {"b", ""}, {"c", "3"}}), entriesOf(list));
}

}  // namespace
