#include "list_check.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "test_support.h"

namespace {

// Keeps just foundErrors of the result, and that on request: warnings show in the returned text,
// while the flag is a separate output that the text cannot vouch for.
std::string check(const std::string& list, bool* errors = nullptr) {
  CheckResult result;
  const std::string text = checkText(list, &result);
  if (errors != nullptr) *errors = result.foundErrors;
  return text;
}

TEST(ListCheckTest, FindingsInOrder) {
  static const struct {
    std::string list;
    std::string out;
    bool errors;
  } cases[] = {
      {"", "l.txt: warning: the list has no entries, so words.bin will hold none\n"
           "l.txt: 0 entries, 0 repeats dropped, 0 words with more than one "
           "translation, words.bin 4 bytes (1% of 65535)\n", false},
      {"a\tb\n\na\tb\na\tc\r\na\tc\n",
       "l.txt:3: warning: repeats line 1, dropped\n"
       "l.txt:4: error: 'a' is also on line 1 with another translation\n"
       "l.txt:5: warning: repeats line 4, dropped\n"
       "l.txt: 4 entries, 2 repeats dropped, 1 word with more than one "
       "translation, words.bin 14 bytes (1% of 65535)\n", true},
      // A word with three translations counts once.
      {"a\tx\na\ty\na\tz\n",
       "l.txt:2: error: 'a' is also on line 1 with another translation\n"
       "l.txt:3: error: 'a' is also on line 1 with another translation\n"
       "l.txt: 3 entries, 0 repeats dropped, 1 word with more than one "
       "translation, words.bin 19 bytes (1% of 65535)\n", true},
      // A trap's finding with the entry's verdicts and the summary.
      {"apple pie\n \tx y\tz\n",
       "l.txt:1: warning: no TAB inside this line, so all of it is the word\n"
       "l.txt: 2 entries, 0 repeats dropped, 0 words with more than one "
       "translation, words.bin 23 bytes (1% of 65535)\n", false},
      // No text holds a NUL, nor does an archive (named as the list opens).
      {std::string("a\tb\nc\0d\te\nf\0\tg\n", 15), "error: word list is not text - l.txt\n", false},
      {std::string("PK\x03\x04\x14\0\0\0", 8), "error: word list is not text - l.txt\n", false},
      {"caf\xe9\tx\n", "l.txt: warning: the list is not UTF-8: the app receives its bytes as they are (read as "
                       "Windows-1252 they are letters) (tarvoc-import mends this)\nl.txt: 1 entry, 0 repeats dropped, 0 words with more than one "
                       "translation, words.bin 12 bytes (1% of 65535)\n", false},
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
            "translation, words.bin 533 bytes (1% of 65535)\n",
            check(list));
  const std::string both = word + "\tx\n" + word + "\ty\n";
  EXPECT_EQ("l.txt:1: error: word is 256 bytes, limit 255\n"
            "l.txt:2: error: word is 256 bytes, limit 255\n"
            "l.txt:2: error: '" + word.substr(0, 64) + "... (256 bytes)' is also on line 1 with another translation\n"
            "l.txt: 2 entries, 0 repeats dropped, 1 word with more than one "
            "translation, words.bin 524 bytes (1% of 65535)\n",
            check(both));
}

// One entry of 7 index bytes, a word and a translation fills 65,535 bytes.
TEST(ListCheckTest, TableLimitAtTheBoundary) {
  // 7 + 1 + 65527 = 65535: the limit itself still fits, and one byte more would not.
  const std::string full = "a\t" + std::string(65527, 't') + "\n";
  EXPECT_EQ("l.txt: 1 entry, 0 repeats dropped, 0 words with more than one "
            "translation, words.bin 65535 bytes (100% of 65535)\n",
            check(full));
  bool errors = false;
  // The entry "b" adds 3 + 1 bytes, giving 65539. That is barely over the limit, but the
  // percentage is rounded up, so it reads 101% and not 100%. The size is tested after the line's
  // other findings, hence the warning first.
  EXPECT_EQ("l.txt:2: warning: no translation\n"
            "l.txt:2: error: the word table passes 65535 bytes here\n"
            "l.txt: 2 entries, 0 repeats dropped, 0 words with more than one "
            "translation, words.bin 65539 bytes (101% of 65535)\n",
            check(full + "b\n", &errors));
  EXPECT_TRUE(errors);
  // A part starts at the split point; repeats within it add nothing.
  EXPECT_EQ("l.txt:2: warning: no translation\n"
            "l.txt:2: error: the word table passes 65535 bytes here\n"
            "l.txt:3: warning: repeats line 2, dropped\n"
            "l.txt:3: warning: no translation\n"
            "l.txt:4: warning: no translation\n"
            "l.txt: 4 entries, 1 repeat dropped, 0 words with more than one "
            "translation, words.bin 65543 bytes (101% of 65535)\n",
            check(full + "b\nb\nc\n"));
}

// Each split point starts the count again, so that cutting the list before
// each gives parts that fit; an entry too large for any table is passed over.
TEST(ListCheckTest, EverySplitPoint) {
  const std::string half = std::string(32000, 't') + "\n";
  // Each half entry takes 3 + 1 + 32000 = 32004 bytes, so two make a part of 64012 and a third
  // would make 96016: "c" starts a new part. "e" needs 70008 alone, so the next part starts empty
  // at "f".
  const std::string list = "a\t" + half + "b\t" + half + "c\t" + half + "d\t" + half +
                           "e\t" + std::string(70000, 't') + "\nf\t" + half + "a\t" + half;
  // Two entries of 32,001 bytes fit a table; line 7 repeats line 1, which is
  // in another part, so it counts in its own.
  EXPECT_EQ("l.txt:3: error: the word table passes 65535 bytes here\n"
            "l.txt:5: error: this entry alone needs 70008 bytes, limit 65535\n"
            "l.txt:7: warning: repeats line 1, dropped\n"
            "l.txt: 7 entries, 1 repeat dropped, 0 words with more than one "
            "translation, words.bin 230028 bytes (352% of 65535)\n",
            check(list));
  // A repeat of the entry that starts a part adds nothing to that part.
  const std::string big = std::string(33000, 't') + "\n";
  EXPECT_EQ("l.txt:2: error: the word table passes 65535 bytes here\n"
            "l.txt:3: warning: repeats line 2, dropped\n"
            "l.txt: 3 entries, 1 repeat dropped, 0 words with more than one "
            "translation, words.bin 66012 bytes (101% of 65535)\n",
            check("a\t" + big + "b\t" + big + "b\t" + big));
  const std::string three = list + "g\t" + half;
  EXPECT_EQ("l.txt:3: error: the word table passes 65535 bytes here\n"
            "l.txt:5: error: this entry alone needs 70008 bytes, limit 65535\n"
            "l.txt:7: warning: repeats line 1, dropped\n"
            "l.txt:8: error: the word table passes 65535 bytes here\n"
            "l.txt: 8 entries, 1 repeat dropped, 0 words with more than one "
            "translation, words.bin 262032 bytes (400% of 65535)\n",
            check(three));
}

// The split points on their own, from entries' sizes and their repeats:
// a table holds 65,535 bytes, 3 of each entry's index among them.
TEST(ListCheckTest, SplitPoints) {
  const auto entry = [](char word, std::size_t bytes) {
    return std::make_pair(std::string(1, word), std::string(bytes - 1, 't'));
  };
  static const std::uint32_t kNoRepeats[] = {0, 1, 2, 3, 4, 5};
  static const struct {
    const char* name;
    PlainEntries entries;
    std::vector<std::uint32_t> samePair;
    std::vector<std::pair<std::size_t, bool>> points;  // entry, alone
  } cases[] = {
      {"empty", {}, {}, {}},
      {"one full table", {entry('a', 65528)}, {0}, {}},
      {"a byte over", {entry('a', 65527), entry('b', 1)}, {0, 1}, {{1, false}}},
      {"an entry no table holds, alone", {entry('a', 10), entry('b', 65532), entry('c', 10)}, {0, 1, 2},
       {{1, true}}},
      {"halves", {entry('a', 32000), entry('b', 32000), entry('c', 32000), entry('d', 32000)},
       std::vector<std::uint32_t>(kNoRepeats, kNoRepeats + 4), {{2, false}}},
      // A repeat of an entry in the same part takes no room; of one in an
      // earlier part, its own.
      {"repeats", {entry('a', 40000), entry('b', 30000), entry('b', 30000), entry('a', 40000)}, {0, 1, 1, 0},
       {{1, false}, {3, false}}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<std::size_t, bool>> points;
    for (const SplitPoint& p : splitPoints(makeList(c.entries), c.samePair)) points.emplace_back(p.entry, p.alone);
    EXPECT_EQ(c.points, points) << c.name;
  }
  const std::vector<SplitPoint> alone = splitPoints(makeList({entry('a', 70000)}), {0});
  ASSERT_EQ(1u, alone.size());
  EXPECT_EQ(70000u + 7, alone[0].aloneBytes);
}

TEST(ListCheckTest, CrLineEndsAreNotChecked) {
  CheckResult result;
  // The last CR has no text after it and is not a lone one, but the CR before "c" is, and one lone
  // CR against no LF is enough. The message stands alone, with no summary line.
  EXPECT_EQ("error: word list has CR line ends - l.txt\n", checkText("a\tb\rc\td\r", &result));
  EXPECT_TRUE(result.notChecked);
}


}  // namespace
