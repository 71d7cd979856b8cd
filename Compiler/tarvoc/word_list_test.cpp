#include "word_list.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "test_support.h"

namespace {

TEST(WordListTest, Fields) {
  static const struct {
    std::string text;
    PlainEntries entries;
  } cases[] = {
      {"cat \t\t  chat  \n", {{"cat", "chat"}}},
      {"apple pie\n", {{"apple pie", ""}}},
      {"a\tb\tc\n", {{"a", "b"}}},
      {"a\t \tb\n", {{"a", ""}}},
      {"a\t\t\t\n\nb\r\n", {{"a", ""}, {"b", ""}}},
      {" \t x \v\t\ty\n", {{"x", "y"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.entries, loadText(c.text)) << ::testing::PrintToString(c.text);
  }
}

TEST(WordListTest, TextLoadsBackToTheSameEntries) {
  static const PlainEntries cases[] = {
      {{"cat", "chat"}, {"dog", ""}},
      // Words that start like a byte order mark keep those bytes.
      {{"\xef\xbb\xbf" "a", "x"}},
      {{"\xff\xfe" "b", "y"}, {"c", "z"}},
      {{"\xfe\xff", ""}},
      {{std::string("\0\0\xfe\xff" "d", 5), "w"}},
  };
  for (const PlainEntries& entries : cases) {
    std::string text;
    appendWordListText(makeList(entries), &text);
    EXPECT_EQ(entries, loadText(text)) << ::testing::PrintToString(text);
  }
  std::string text;
  appendWordListText(makeList({{"a", "b"}}), &text);
  EXPECT_EQ("a\t\t\tb\n", text);
}

// loadsBackAs against loading the line it would be written as, on entries
// of bytes that lines treat specially.
TEST(WordListTest, LoadsBackAsMatchesLoading) {
  static const char kBytes[] = {'a', ' ', '\t', '\r', '\n', '\v', '\0', '\x80', '\x1a'};
  std::mt19937 random(1224);
  for (int round = 0; round < 3000; ++round) {
    std::string fields[2];
    for (std::string& field : fields) {
      for (int n = std::uniform_int_distribution<int>(0, 4)(random); n > 0; --n) {
        field += kBytes[std::uniform_int_distribution<int>(0, 8)(random)];
      }
    }
    const PlainEntries loaded = loadText(fields[0] + "\t\t\t" + fields[1] + "\n");
    const bool same = loaded == PlainEntries{{fields[0], fields[1]}};
    ASSERT_EQ(same, loadsBackAs(fields[0], fields[1]))
        << ::testing::PrintToString(fields[0]) << " " << ::testing::PrintToString(fields[1]);
  }
}

}  // namespace
