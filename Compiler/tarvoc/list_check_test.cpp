#include "list_check.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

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

CheckResult checkResult(const std::string& list, std::string* text) {
  LineReader reader;
  EXPECT_TRUE(openText(list, &reader, "l.txt"));
  CapturedStream stream;
  Report out(stream.stream());
  const CheckResult result = checkWordList("l.txt", &reader, &out);
  EXPECT_TRUE(out.flush());
  *text = stream.text();
  return result;
}

std::string check(const std::string& list, bool* errors = nullptr) {
  std::string text;
  const CheckResult result = checkResult(list, &text);
  if (errors != nullptr) *errors = result.foundErrors;
  return text;
}

TEST(ListCheckTest, FindingsInOrder) {
  static const struct {
    std::string list;
    std::string out;
    bool errors;
  } cases[] = {
      {"", "l.txt: 0 entries, 0 repeats dropped, 0 words with more than one "
           "translation, words.bin 4 bytes (1% of 65535)\n", false},
      {"a\tb\n\na\tb\na\tc\r\na\tc\n",
       "l.txt:3: warning: repeats line 1, dropped\n"
       "l.txt:4: error: 'a' is also on line 1 with another translation\n"
       "l.txt:5: warning: repeats line 4, dropped\n"
       "l.txt: 4 entries, 2 repeats dropped, 1 word with more than one "
       "translation, words.bin 14 bytes (1% of 65535)\n", true},
      {"apple pie\n \tx y\tz\n",
       "l.txt:1: warning: no TAB on this line, so all of it is the word\n"
       "l.txt: 2 entries, 0 repeats dropped, 0 words with more than one "
       "translation, words.bin 23 bytes (1% of 65535)\n", false},
      // The odd lines are those unlike most lines beyond ASCII; a tie
      // counts as UTF-8.
      {"caf\xe9\tx\ncaf\xc3\xa9\ty\nna\xefve\tz\n",
       "l.txt:2: warning: UTF-8 text, unlike line 1\n"
       "l.txt: 3 entries, 0 repeats dropped, 0 words with more than one "
       "translation, words.bin 30 bytes (1% of 65535)\n", false},
      {"caf\xc3\xa9\tx\n\ncaf\xe9\ty\nna\xc3\xafve\tz\n",
       "l.txt:3: warning: not valid UTF-8, unlike line 1\n"
       "l.txt: 3 entries, 0 repeats dropped, 0 words with more than one "
       "translation, words.bin 31 bytes (1% of 65535)\n", false},
      {"caf\xe9\tx\ncaf\xc3\xa9\ty\n",
       "l.txt:1: warning: not valid UTF-8, unlike line 2\n"
       "l.txt: 2 entries, 0 repeats dropped, 0 words with more than one "
       "translation, words.bin 21 bytes (1% of 65535)\n", false},
      // UTF-16 without a byte order mark: NULs on every line.
      {std::string("a\0\tb\0\n\0c\0\td\0\n", 12),
       "l.txt:1: warning: NUL byte on this line: is the list UTF-16 text?\n"
       "l.txt: 2 entries, 0 repeats dropped, 0 words with more than one "
       "translation, words.bin 19 bytes (1% of 65535)\n", false},
      {"caf\xe9\tx\n", "l.txt: 1 entry, 0 repeats dropped, 0 words with more than one "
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
  const std::string full = "a\t" + std::string(65527, 't') + "\n";
  EXPECT_EQ("l.txt: 1 entry, 0 repeats dropped, 0 words with more than one "
            "translation, words.bin 65535 bytes (100% of 65535)\n",
            check(full));
  bool errors = false;
  EXPECT_EQ("l.txt:2: error: the word table passes 65535 bytes here\n"
            "l.txt: 2 entries, 0 repeats dropped, 0 words with more than one "
            "translation, words.bin 65539 bytes (101% of 65535)\n",
            check(full + "b\n", &errors));
  EXPECT_TRUE(errors);
  // A part starts at the split point; repeats within it add nothing.
  EXPECT_EQ("l.txt:2: error: the word table passes 65535 bytes here\n"
            "l.txt:3: warning: repeats line 2, dropped\n"
            "l.txt: 4 entries, 1 repeat dropped, 0 words with more than one "
            "translation, words.bin 65543 bytes (101% of 65535)\n",
            check(full + "b\nb\nc\n"));
}

// Each split point starts the count again, so that cutting the list before
// each gives parts that fit; an entry too large for any table is passed over.
TEST(ListCheckTest, EverySplitPoint) {
  const std::string half = std::string(32000, 't') + "\n";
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

TEST(ListCheckTest, CrLineEndsAreNotChecked) {
  std::string text;
  EXPECT_TRUE(checkResult("a\tb\rc\td\r", &text).notChecked);
  EXPECT_EQ("error: word list has CR line ends - l.txt\n", text);
}


// The output without its summary line.
std::string findings(const std::string& list) {
  const std::string out = check(list);
  const std::size_t summary = out.rfind("l.txt: ");
  return out.substr(0, summary);
}

// Lists as spreadsheets, flashcard apps and pasted study-site text save
// them. The fixtures follow the exporters' documented bytes (cells with a
// quote, TAB or line break quoted and quotes doubled; the app's header lines
// and its HTML fields), and the last is a real export's.
TEST(ListCheckTest, ExportersTraps) {
  const std::string header = "warning: a flashcard app's header line: tarvoc compiles it as a word\n";
  const std::string quoted = " in quotes, as a spreadsheet writes a cell that holds a quote, TAB or "
                             "line break: tarvoc keeps them\n";
  static const struct {
    std::string list;
    std::string findings;
  } cases[] = {
      {"#separator:tab\n#html:true\n#tags column:3\nmaison\tthe <b>house</b>\tnoun\n"
       "[sound:chat.mp3] chat\tcat\nmer\tsea&nbsp;side\n",
       "l.txt:1: " + header + "l.txt:2: " + header + "l.txt:3: " + header +
           "l.txt:4: warning: HTML markup in the translation: <b>\n"
           "l.txt:5: warning: HTML markup in the word: [sound:chat.mp3]\n"
           "l.txt:6: warning: HTML markup in the translation: &nbsp;\n"},
      {"#SEPARATOR:Tab\n#guid column:1\n#deck column:2\n#notetype column:3\nx\ty\n",
       "l.txt:1: " + header + "l.txt:2: " + header +
           "l.txt:2: warning: column 1 holds the app's guid, so fields 1 and 2 are not word and "
           "translation\n"
           "l.txt:3: " + header +
           "l.txt:3: warning: column 2 holds the app's deck, so fields 1 and 2 are not word and "
           "translation\n"
           "l.txt:4: " + header},
      // Markup the app writes, and what only looks like it.
      {"a\tb<br/>c\nd\t<BR >\ne\t<big>\nf\t&#233;\ng\t&#x00E9;\nh\t{{c1::k}}\ni\t&amp\nj\t<img src=\"x.png\">\n"
       "k\t" + std::string("<div class=\"") + std::string(60, 'z') + "\">\n",
       "l.txt:1: warning: HTML markup in the translation: <br/>\n"
       "l.txt:2: warning: HTML markup in the translation: <BR >\n"
       "l.txt:4: warning: HTML markup in the translation: &#233;\n"
       "l.txt:5: warning: HTML markup in the translation: &#x00E9;\n"
       "l.txt:6: warning: HTML markup in the translation: {{c1::\n"
       "l.txt:8: warning: HTML markup in the translation: <img src=\"x.png\">\n"
       "l.txt:9: warning: HTML markup in the translation: <div class=\"" + std::string(28, 'z') + "\n"},
      {"\"dire \"\"bonjour\"\"\"\tto say\n\"a\"\t\"b\"\nc\t\"\"\n\"\tq\n",
       "l.txt:1: warning: the word is" + quoted + "l.txt:2: warning: the word and the translation are" +
           quoted + "l.txt:3: warning: the translation is" + quoted +
           // A quote alone is no quoted word, but it opens a cell.
           "l.txt:4: warning: a quoted cell starts here and does not end: its line breaks make it "
           "several entries\n"},
      // A cell with a line break, closed two lines on over a blank line;
      // then one that never closes.
      {"\"la\n\nmaison\"\tthe house\nchat\tcat\n\"never\tends\nmore\n",
       "l.txt:1: warning: a quoted cell starts here and ends on line 3: its line breaks make it several "
       "entries\n"
       "l.txt:5: warning: a quoted cell starts here and does not end: its line breaks make it several "
       "entries\n"},
      {"\"a\tb\"\tx\n", "l.txt:1: warning: a quoted cell holds a TAB, so its halves become two fields\n"},
      {"\tthe orphan\nle chien\t\t\napple pie\n",
       "l.txt:1: warning: the line starts with a TAB: its first cell is empty, so the next cell becomes "
       "the word\n"
       "l.txt:2: warning: the line's only TABs are among the blanks at its ends, which are trimmed, so "
       "all of it is the word\n"
       "l.txt:3: warning: no TAB on this line, so all of it is the word\n"},
      {"\n\xef\xbb\xbf" "chat,cat\nchien,dog\nmer\n",
       "l.txt:2: warning: no line has a TAB, and most have a ','\n"},
      {"chat;cat\nchien;dog,hound\nmer\n", "l.txt:1: warning: no line has a TAB, and most have a ';'\n"},
      {"chat,cat\nmer\nsol\n", ""},
      {"\nWord\tTranslation\nchat\tcat\n", "l.txt:2: warning: line 2 looks like column names, not an entry\n"},
      {"front\tback\nterm\tdefinition\n", "l.txt:1: warning: line 1 looks like column names, not an entry\n"},
      {"a\rb\tc\nd\te\nf\tg\n", "l.txt:1: warning: a CR inside this line: are the line ends CR alone?\n"},
      // The bytes that Python's csv module wrote with its excel-tab dialect
      // for a header row, a cell with a line break, cells with quotes, one
      // with a TAB, a row padded to four columns and one with an empty first
      // cell: CR LF row ends, an LF alone inside the quotes.
      {"Word\tTranslation\r\n\"la\nmaison\"\tthe house\r\n"
       "\"dire \"\"bonjour\"\"\"\t\"to say \"\"hello\"\"\"\r\n\"a\tb\"\tx\r\n"
       "le chien\t\t\t\r\n\tl'orphelin\r\nchat\tcat\r\n",
       "l.txt:1: warning: line 1 looks like column names, not an entry\n"
       "l.txt:2: warning: a quoted cell starts here and ends on line 3: its line breaks make it several "
       "entries\n"
       "l.txt:4: warning: the word and the translation are" + quoted +
           "l.txt:5: warning: a quoted cell holds a TAB, so its halves become two fields\n"
           "l.txt:6: warning: the line's only TABs are among the blanks at its ends, which are trimmed, "
           "so all of it is the word\n"
           "l.txt:7: warning: the line starts with a TAB: its first cell is empty, so the next cell "
           "becomes the word\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.findings, findings(c.list)) << ::testing::PrintToString(c.list);
  }
}

}  // namespace
