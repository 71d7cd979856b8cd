#include "list_format.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "test_support.h"
#include "word_table.h"
#include "word_list.h"

namespace {

TEST(ListFormatTest, TextLoadsBackToTheSameEntries) {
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
    const std::string text = listText(makeList(entries));
    EXPECT_EQ(entries, loadText(text)) << ::testing::PrintToString(text);
  }
  const std::string text = listText(makeList({{"a", "b"}}));
  EXPECT_EQ("a\t\t\tb\n", text);
}

// Lists whose first bytes, or a line's, would be taken for something else
// are written so that tarvoc takes them whole: a word that begins as a
// table's index does, and words that start with a byte order mark, first
// or later.
TEST(ListFormatTest, WrittenListsAreNotRefused) {
  std::string index = "\x01\x01";
  for (int k = 0; k < 16; ++k) index += std::string{'\x07', static_cast<char>(0x03 + 0x10 * k), '\x01'};
  const std::string bom = "\xef\xbb\xbf";
  static const PlainEntries cases[] = {
      {{index, "x"}},
      {{bom + "a", "x"}, {bom + bom + "b", "y"}},
      {{"a", "x"}, {bom + "b", "y"}},
  };
  for (const PlainEntries& entries : cases) {
    const std::string text = listText(makeList(entries));
    WordList loaded;
    EXPECT_EQ(ListRefusal::kNone, compileText(text, &loaded)) << ::testing::PrintToString(text);
    EXPECT_EQ(entries, entriesOf(loaded)) << ::testing::PrintToString(text);
  }
  ASSERT_TRUE(startsAsWordTable(index));
}

// loadsBackAs against loading the list it would be written as, on entries
// of bytes that lines treat specially.
TEST(ListFormatTest, LoadsBackAsMatchesLoading) {
  static const char kBytes[] = {'a', ' ', '\t', '\r', '\n', '\v', '\0', '\x80', '\x1a'};
  std::mt19937 random(1224);
  for (int round = 0; round < 3000; ++round) {
    std::string fields[2];
    for (std::string& field : fields) {
      for (int n = std::uniform_int_distribution<int>(0, 4)(random); n > 0; --n) {
        field += kBytes[std::uniform_int_distribution<int>(0, 8)(random)];
      }
    }
    // Loaded, and not refused.
    WordList loaded;
    const bool same = compileText(listText(makeList({{fields[0], fields[1]}})), &loaded) == ListRefusal::kNone &&
                      entriesOf(loaded) == PlainEntries{{fields[0], fields[1]}};
    ASSERT_EQ(same, loadsBackAs(fields[0], fields[1]))
        << ::testing::PrintToString(fields[0]) << " " << ::testing::PrintToString(fields[1]);
  }
}

}  // namespace
