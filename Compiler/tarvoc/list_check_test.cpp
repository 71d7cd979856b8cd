#include "list_check.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(ListCheckTest, Utf8) {
  static const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain", true},
      {"caf\xc3\xa9", true},
      {"\xe2\x82\xac", true},              // U+20AC
      {"\xf0\x9f\x98\x80", true},          // U+1F600
      {"\xf4\x8f\xbf\xbf", true},          // U+10FFFF
      {"\xed\x9f\xbf", true},              // U+D7FF
      {"caf\xe9", false},                  // Latin-1
      {"\xc0\xaf", false},                 // overlong '/'
      {"\xc1\xbf", false},                 // overlong
      {"\xe0\x9f\xbf", false},             // overlong three bytes
      {"\xf0\x8f\xbf\xbf", false},         // overlong four bytes
      {"\xed\xa0\x80", false},             // surrogate U+D800
      {"\xf4\x90\x80\x80", false},         // U+110000
      {"\xf5\x80\x80\x80", false},
      {"\xc3", false},                     // cut short
      {"\xe2\x82", false},
      {"\x80", false},                     // continuation alone
      {"\xc3\x28", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.valid, isValidUtf8(c.text)) << ::testing::PrintToString(std::string(c.text));
  }
}

std::string check(const std::string& list, bool* errors = nullptr) {
  std::istringstream in(list);
  LineReader reader(&in);
  OutputBuffer out;
  const CheckResult result = checkWordList("l.txt", &reader, &out);
  if (errors != nullptr) *errors = result.foundErrors;
  return std::string(out.held());
}

TEST(ListCheckTest, FindingsInOrder) {
  static const struct {
    std::string list;
    std::string out;
    bool errors;
  } cases[] = {
      {"", "l.txt: 0 entries, 0 repeats dropped, 0 words with more than one "
           "translation, words.bin 4 bytes (0% of 65535)\n", false},
      {"a\tb\n\na\tb\na\tc\r\na\tc\n",
       "l.txt:3: warning: repeats line 1, dropped\n"
       "l.txt:4: error: 'a' is also on line 1 with another translation\n"
       "l.txt:5: warning: repeats line 4, dropped\n"
       "l.txt: 4 entries, 2 repeats dropped, 1 words with more than one "
       "translation, words.bin 14 bytes (0% of 65535)\n", true},
      {"apple pie\n \tx y\tz\n",
       "l.txt:1: warning: no TAB on this line, so all of it is the word\n"
       "l.txt: 2 entries, 0 repeats dropped, 0 words with more than one "
       "translation, words.bin 23 bytes (0% of 65535)\n", false},
      {"caf\xe9\tx\ncaf\xc3\xa9\ty\nna\xefve\tz\n",
       "l.txt:1: warning: not valid UTF-8, unlike line 2\n"
       "l.txt:3: warning: not valid UTF-8, unlike line 2\n"
       "l.txt: 3 entries, 0 repeats dropped, 0 words with more than one "
       "translation, words.bin 30 bytes (0% of 65535)\n", false},
      {"caf\xe9\tx\n", "l.txt: 1 entries, 0 repeats dropped, 0 words with more than one "
                       "translation, words.bin 12 bytes (0% of 65535)\n", false},
  };
  for (const auto& c : cases) {
    bool errors = false;
    EXPECT_EQ(c.out, check(c.list, &errors)) << ::testing::PrintToString(c.list);
    EXPECT_EQ(c.errors, errors) << ::testing::PrintToString(c.list);
  }
}

TEST(ListCheckTest, SeveralFindingsOnOneLine) {
  const std::string word(256, 'w');
  const std::string list = word + "\tx\n" + word + " \xff\ty\nu\xc3\xa9\tz\n";
  EXPECT_EQ("l.txt:1: error: word is 256 bytes, limit 255\n"
            "l.txt:2: error: word is 258 bytes, limit 255\n"
            "l.txt:2: warning: not valid UTF-8, unlike line 3\n"
            "l.txt: 3 entries, 0 repeats dropped, 0 words with more than one "
            "translation, words.bin 533 bytes (0% of 65535)\n",
            check(list));
  const std::string both = word + "\tx\n" + word + "\ty\n";
  EXPECT_EQ("l.txt:1: error: word is 256 bytes, limit 255\n"
            "l.txt:2: error: word is 256 bytes, limit 255\n"
            "l.txt:2: error: '" + word + "' is also on line 1 with another translation\n"
            "l.txt: 2 entries, 0 repeats dropped, 1 words with more than one "
            "translation, words.bin 524 bytes (0% of 65535)\n",
            check(both));
}

// One entry of 7 index bytes, a word and a translation fills 65,535 bytes.
TEST(ListCheckTest, TableLimitAtTheBoundary) {
  const std::string full = "a\t" + std::string(65527, 't') + "\n";
  EXPECT_EQ("l.txt: 1 entries, 0 repeats dropped, 0 words with more than one "
            "translation, words.bin 65535 bytes (100% of 65535)\n",
            check(full));
  bool errors = false;
  EXPECT_EQ("l.txt:2: error: the word table passes 65535 bytes here\n"
            "l.txt: 2 entries, 0 repeats dropped, 0 words with more than one "
            "translation, words.bin 65539 bytes (100% of 65535)\n",
            check(full + "b\n", &errors));
  EXPECT_TRUE(errors);
  // Only once, and repeats add nothing.
  EXPECT_EQ("l.txt:2: error: the word table passes 65535 bytes here\n"
            "l.txt:3: warning: repeats line 2, dropped\n"
            "l.txt: 4 entries, 1 repeats dropped, 0 words with more than one "
            "translation, words.bin 65543 bytes (100% of 65535)\n",
            check(full + "b\nb\nc\n"));
}

}  // namespace
