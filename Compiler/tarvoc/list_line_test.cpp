#include "list_line.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "compiler.h"
#include "test_support.h"
#include "word_list.h"

namespace {

TEST(ListLineTest, TextLoadsBackToTheSameEntries) {
  static const PlainEntries cases[] = {
      {{"cat", "chat"}, {"dog", ""}},
      // Words that start like a byte order mark keep those bytes.
      {{"\xef\xbb\xbf" "a", "x"}},
      {{"\xff\xfe" "b", "y"}, {"c", "z"}},
      {{"\xfe\xff", ""}},
      {{std::string("\0\0\xfe\xff" "d", 5), "w"}},
      // A first line that would read as UTF-16.
      {{std::string("a\0", 2), std::string("\0b", 2)}},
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

// loadsBackAs against loading the list it would be written as, on entries
// of bytes that lines treat specially.
TEST(ListLineTest, LoadsBackAsMatchesLoading) {
  static const char kBytes[] = {'a', ' ', '\t', '\r', '\n', '\v', '\0', '\x80', '\x1a'};
  std::mt19937 random(1224);
  for (int round = 0; round < 3000; ++round) {
    std::string fields[2];
    for (std::string& field : fields) {
      for (int n = std::uniform_int_distribution<int>(0, 4)(random); n > 0; --n) {
        field += kBytes[std::uniform_int_distribution<int>(0, 8)(random)];
      }
    }
    std::string text;
    appendWordListText(makeList({{fields[0], fields[1]}}), &text);
    // Loaded, and not refused.
    LineReader reader;
    ASSERT_TRUE(openText(text, &reader));
    WordList loaded;
    const bool read = loadWordList(&reader, &loaded);
    const bool same = readVerdict(reader, read) == ReadVerdict::kFine &&
                      entriesOf(loaded) == PlainEntries{{fields[0], fields[1]}};
    ASSERT_EQ(same, loadsBackAs(fields[0], fields[1]))
        << ::testing::PrintToString(fields[0]) << " " << ::testing::PrintToString(fields[1]);
  }
}

}  // namespace
