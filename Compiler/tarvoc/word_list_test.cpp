#include "word_list.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "test_support.h"

namespace {

TEST(WordListTest, Fields) {
  // In "a", TAB, space, TAB, "b" the second field is the space, which trims to nothing; b does not
  // move up.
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

}  // namespace
