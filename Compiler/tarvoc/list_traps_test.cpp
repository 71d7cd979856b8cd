#include "list_traps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "duplicates.h"
#include "export_import.h"
#include "list_check.h"
#include "line_reader.h"
#include "list_format.h"
#include "output_files.h"
#include "test_support.h"

namespace {

const std::string kNotUtf8 = "l.txt: warning: the list is not UTF-8: the app receives its bytes as they are (read "
                             "as Windows-1252 they are letters) (tarvoc-import mends this)\n";
const std::string kHeader = "error: a flashcard app's header line: tarvoc compiles it as a word (tarvoc-import mends this)\n";
const std::string kQuoted = " in quotes, as a spreadsheet writes a cell that holds a quote, TAB or "
                            "line break: tarvoc keeps them (tarvoc-import mends this)\n";
const std::string kNoTab = "warning: no TAB inside this line, so all of it is the word\n";
const std::string kLeadingTab =
    "warning: the line starts with a TAB: its first cell is empty, so the next cell becomes the word\n";

struct TrapCase {
  std::string list;
  std::string findings;
};

// The traps' own findings on `list`, without tarvoc's verdicts, each with
// its line (0 for the whole list).
std::vector<std::pair<std::size_t, Finding>> findingsOnLines(const std::string& list) {
  LineReader reader;
  EXPECT_TRUE(openText(list, &reader, "l.txt"));
  WordList words;
  Traps traps;
  ReadFacts facts;
  loadWordList(&reader, &words, &facts,
               [&](std::string_view raw, std::string_view line) { traps.see(raw, line, reader.lineNumber()); });
  traps.settle();
  std::vector<std::pair<std::size_t, Finding>> all;
  for (const Finding& f : traps.listFindings()) all.emplace_back(0, f);
  std::vector<Finding> found;
  for (std::size_t i = 0; i < words.size(); ++i) {
    found.clear();
    if (!traps.kindFindings(i, &found)) traps.lineFindings(i, words.word(i), words.translation(i), &found);
    for (const Finding& f : found) all.emplace_back(traps.lineOf(i), f);
  }
  return all;
}

// The traps on their own, as tarvoc-check writes them for a list named l.txt.
std::string trapsOf(const std::string& list) {
  std::string out;
  for (const auto& [line, f] : findingsOnLines(list)) {
    out += (line == 0 ? std::string("l.txt: ") : "l.txt:" + std::to_string(line) + ": ") +
           (f.error ? "error: " : "warning: ") + f.text + "\n";
  }
  return out;
}

// The traps that `list` draws.
std::set<Trap> trapsDrawn(const std::string& list) {
  std::set<Trap> drawn;
  for (const auto& entry : findingsOnLines(list)) drawn.insert(entry.second.trap);
  return drawn;
}

void expectFindings(const std::vector<TrapCase>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(c.findings, trapsOf(c.list)) << ::testing::PrintToString(c.list);
  }
}

// Lists as spreadsheets, flashcard apps and pasted study-site text save
// them: the app's header lines and its HTML fields.
TEST(ListTrapsTest, FlashcardApps) {
  expectFindings({
      {"#separator:tab\n#html:true\n#tags column:3\nmaison\tthe <b>house</b>\tnoun\n"
       "[sound:chat.mp3] chat\tcat\nmer\tsea&nbsp;side\n",
       "l.txt:1: " + kHeader + "l.txt:2: " + kHeader + "l.txt:3: " + kHeader +
           "l.txt:4: warning: HTML markup in the translation: <b> (tarvoc-import mends this)\n"
           "l.txt:5: warning: HTML markup in the word: [sound:chat.mp3] (tarvoc-import mends this)\n"
           "l.txt:6: warning: HTML markup in the translation: &nbsp; (tarvoc-import mends this)\n"},
      {"#SEPARATOR:Tab\n#guid column: 1 \n#deck column:2\n#notetype column:3\nx\ty\n",
       "l.txt:1: " + kHeader + "l.txt:2: " + kHeader +
           "l.txt:2: error: column 1 holds the app's guid, so fields 1 and 2 are not word and "
           "translation (tarvoc-import mends this)\n"
           "l.txt:3: " + kHeader +
           "l.txt:3: error: column 2 holds the app's deck, so fields 1 and 2 are not word and "
           "translation (tarvoc-import mends this)\n"
           "l.txt:4: " + kHeader},
      // Markup the app writes, and what only looks like it.
      {"a\tb<br/>c\nd\t<BR >\ne\t<big>\nf\t&#233;\ng\t&#x00E9;\nh\t{{c1::k}}\ni\t&amp\nj\t<img src=\"x.png\">\n"
       "k\t" + std::string("<div class=\"") + std::string(60, 'z') + "\">\nl\tx</em>\nm\t<audio src=\"a.mp3\">\n"
       "n\t{{c::x}}\no\t&#" + std::string(50, '1') + ";\np\t<bold>\n",
       "l.txt:1: warning: HTML markup in the translation: <br/> (tarvoc-import mends this)\n"
       "l.txt:2: warning: HTML markup in the translation: <BR > (tarvoc-import mends this)\n"
       "l.txt:4: warning: HTML markup in the translation: &#233; (tarvoc-import mends this)\n"
       "l.txt:5: warning: HTML markup in the translation: &#x00E9; (tarvoc-import mends this)\n"
       "l.txt:6: warning: HTML markup in the translation: {{c1:: (tarvoc-import mends this)\n"
       "l.txt:8: warning: HTML markup in the translation: <img src=\"x.png\"> (tarvoc-import mends this)\n"
       "l.txt:9: warning: HTML markup in the translation: <div class=\"" + std::string(28, 'z') + " (tarvoc-import mends this)\n"
       "l.txt:10: warning: HTML markup in the translation: </em> (tarvoc-import mends this)\n"
       "l.txt:11: warning: HTML markup in the translation: <audio src=\"a.mp3\"> (tarvoc-import mends this)\n"
       "l.txt:13: warning: HTML markup in the translation: &#" + std::string(38, '1') + " (tarvoc-import mends this)\n"},
      // A '#' line that is no header is an entry.
      {"# lesson 1\nchat\tcat\n",
       "l.txt:1: warning: a line starting with '#' is an entry to tarvoc, not a comment (tarvoc-import mends this)\n" + std::string("l.txt:1: ") +
           kNoTab},
  });
}

// Cells that a spreadsheet quoted: a quote, TAB or line break inside.
TEST(ListTrapsTest, QuotedCells) {
  expectFindings({
      // The few quoted cells of a list: why only where a cell holds a quote.
      {"\"dire \"\"bonjour\"\"\"\tto say\n\"a\"\t\"b\"\nc\td\ne\t\"\"\nf\tg\nh\ti\nj\tk\n",
       "l.txt:1: warning: the word is" + kQuoted + "l.txt:2: warning: the word and the translation are in quotes: "
       "tarvoc keeps them (tarvoc-import mends this)\nl.txt:4: warning: the translation is in quotes: tarvoc keeps them (tarvoc-import mends this)\n"},
      // Quoted throughout, as a filter that quotes every text cell writes.
      {"\"a\"\t\"b\"\n\"c\"\t\"d\"\n42\t\"e\"\n",
       "l.txt: error: most lines' cells are in quotes, and tarvoc keeps the quotes: export without quoting, or "
       "use tarvoc-import\n"},
      // pandas' index column, and the header line above it.
      {"\tWord\tTranslation\n0\tchat\tcat\n1\tchien\tdog\n2\tmaison\thouse\n",
       "l.txt: error: the first column numbers the rows (0, 1, 2, \xe2\x80\xa6), as pandas writes its index: "
       "every word is a number (tarvoc-import mends this)\nl.txt:1: " + kLeadingTab + "l.txt:1: warning: line 1 looks like column names, not an entry (tarvoc-import mends this)\n"},
      // Escapes kept as two characters, where every backslash is one.
      {"la maison\\nbleue\tx\ny\ta\\tb\n", "l.txt:1: warning: '\\n' in the word: an exporter's escape for a line "
       "break, which tarvoc keeps as two characters (tarvoc-import mends this)\nl.txt:2: warning: '\\t' in the translation: an exporter's "
       "escape for a TAB, which tarvoc keeps as two characters (tarvoc-import mends this)\n"},
      {"C:\\dir\\new\tx\n", ""},
      // A sheet with a notes column: an empty translation cell, a row split
      // by a line break, a TAB inside a cell; alignment TABs are no finding.
      {"chat\tcat\tanimal\nle trou\t\task Anna\nla maison\nbleue\thouse\t\na\tb\tx\ty\nchien\tdog\t\t\t\n"
       "maison\thouse\tnote\neau\twater\t\npain\tbread\t\nsel\tsalt\t\nlait\tmilk\t\nriz\trice\t\nvin\twine\t\n",
       "l.txt:2: warning: an empty cell, so the next cell becomes the translation: 'ask Anna' (tarvoc-import mends this)\n"
       "l.txt:3: warning: this line has 1 cell where most have 3: a line break inside a cell?\n"
       "l.txt:5: warning: this line has 4 cells where most have 3: a TAB inside a cell, or two lines joined?\n"},
      // A list aligned by hand, and tarvoc's own cleaned list, are no sheet.
      {"chat\t\tcat\nchien\tdog\nle poisson\tfish\noiseau\t\tbird\n", ""},
      {"chat\t\t\tcat\nchien\t\t\tdog\nvide\t\t\t\nmaison\t\t\thouse\n", "l.txt:3: warning: no translation\n"},
      // Column names after comment lines; KWordQuiz's header lines.
      {"# lesson 5\nWort\t\xc3\x9c" "bersetzung\nchat\tcat\n",
       "l.txt:1: warning: a line starting with '#' is an entry to tarvoc, not a comment (tarvoc-import mends this)\nl.txt:1: " + kNoTab +
           "l.txt:2: warning: line 2 looks like column names, not an entry (tarvoc-import mends this)\n"},
      {"Title:\tLesson 5\nAuthor:\nchat\tcat\n",
       "l.txt:1: error: a KWordQuiz or Parley header line: tarvoc compiles it as a word (tarvoc-import mends this)\n"
       "l.txt:2: error: a KWordQuiz or Parley header line: tarvoc compiles it as a word (tarvoc-import mends this)\n"},
      // A quote inside a field opens no cell; a field whose inner quotes are
      // not doubled is no quoted cell; a whole CSV line is none either.
      {"5\" screen\tx\n\"a\" \"b\"\ty\n\"la maison\",\"the house\"\n",
       "l.txt:3: " + kNoTab},
      // A cell with a line break, closed two lines on over a blank line; a
      // cell that opens and closes over lines with its quotes doubled.
      {"\"la\n\nmaison\"\tthe house\nchat\tcat\n\"dire \"\"salut\n\"\"\"\tto say\n",
       "l.txt:1: error: a quoted cell starts here and ends on line 3: its line breaks make it several "
       "entries (tarvoc-import mends this)\n"
       "l.txt:5: error: a quoted cell starts here and ends on line 6: its line breaks make it several "
       "entries (tarvoc-import mends this)\n"},
      // Two cells over lines in one row: one finding, where the quotes pair up.
      {"\"a\n\"\t\"b\nc\"\tx\nd\te\n",
       "l.txt:1: error: a quoted cell starts here and ends on line 3: its line breaks make it several "
       "entries (tarvoc-import mends this)\n"},
      {"\"never\tends\nmore\tx\n", "l.txt:1: warning: a quote opens the word and no line closes it\n"},
      {"a\t\"never\nmore\tx\n", "l.txt:1: warning: a quote opens the translation and no line closes it\n"},
      {"\"a\tb\"\tx\n", "l.txt:1: error: a quoted cell holds a TAB, so its halves become two fields (tarvoc-import mends this)\n"},
      // An entity needs its digits.
      {"a\t&#;\nb\t&#x;\n", ""},
      // A quote inside a field opens no cell, so its CR is a line's.
      {"5\" scr\reen\tx\ny\tz\n", "l.txt:1: error: a CR inside this line: tarvoc refuses the list\n"},
      {"\"a\"\"b\rc\"\tx\nd\te\n",
       "l.txt:1: warning: the word is" + kQuoted +
           "l.txt:1: error: a quoted cell holds a CR: tarvoc refuses the list\n"},
      {"\"a\rb\"\tx\nc\td\n",
       "l.txt:1: warning: the word is" + kQuoted +
           "l.txt:1: error: a quoted cell holds a CR: tarvoc refuses the list\n"},
      // Quoted column names.
      {"\"Word\"\t\"Translation\"\nchat\tcat\n",
       "l.txt:1: warning: the word and the translation are in quotes: tarvoc keeps them (tarvoc-import mends this)\n"
           "l.txt:1: warning: line 1 looks like column names, not an entry (tarvoc-import mends this)\n"},
  });
}

// Leading TABs, lines without one, and lists separated otherwise.
TEST(ListTrapsTest, Columns) {
  expectFindings({
      {"\tthe orphan\nle chien\t\t\napple pie\nFenster\nFenster2\t\t\t\n",
       "l.txt:1: " + kLeadingTab + "l.txt:1: " + kNoTab + "l.txt:2: warning: no translation\nl.txt:3: " +
           kNoTab + "l.txt:4: warning: no translation\nl.txt:5: warning: no translation\n"},
      // A sheet that starts in column B: the line that does not is the odd one.
      {"\tchat\tcat\n\tchien\tdog\nmaison\thouse\n",
       "l.txt:3: warning: unlike most lines, this one does not start with a TAB, so its first cell "
       "becomes the word\n"},
      // Exactly half is no majority.
      {"\tchat\tcat\nmaison\thouse\n", "l.txt:1: " + kLeadingTab},
      {"\n\xef\xbb\xbf" "chat,cat\nchien,dog\nmer\n",
       "l.txt:2: error: the list is comma-separated: most lines have a ',' and no TAB, so each whole line "
       "becomes a word (tarvoc-import mends this)\n"},
      {"chat;cat\nchien;dog,hound\nmer\n",
       "l.txt:1: error: the list is semicolon-separated: most lines have a ';' and no TAB, so each whole "
       "line becomes a word (tarvoc-import mends this)\n"},
      // The only TAB inside a quoted cell does not make a TAB-separated list.
      {"chat,cat\n\"chien\tdog\",hound\nmer,sea\n",
       "l.txt:1: error: the list is comma-separated: most lines have a ',' and no TAB, so each whole line "
       "becomes a word (tarvoc-import mends this)\n"
       "l.txt:2: error: a quoted cell holds a TAB, so its halves become two fields (tarvoc-import mends this)\n"},
      // At exactly half, no list finding: half the lines without a TAB, or
      // half with a comma.
      {"chat,cat\nmer\tsea\n", "l.txt:1: warning: no translation\n"},
      {"a,b\nc,d\te\n", "l.txt:1: warning: no translation\n"},
      {"a,b\nc\n", "l.txt:1: warning: no translation\nl.txt:2: warning: no translation\n"},
      // A doubled quote inside a cell leaves the cell open.
      {"\"chat \"\"x\"\"\ty\",cat\n\"chien \"\"x\"\"\ty\",dog\nmer,sea\n",
       "l.txt:1: error: a quoted cell holds a TAB, so its halves become two fields (tarvoc-import mends this)\n"
       "l.txt:1: error: the list is comma-separated: most lines have a ',' and no TAB, so each whole line "
       "becomes a word (tarvoc-import mends this)\n"
       "l.txt:2: error: a quoted cell holds a TAB, so its halves become two fields (tarvoc-import mends this)\n"},
      {"chat,cat\nmer\nsol\n", "l.txt:1: warning: no translation\nl.txt:2: warning: no translation\n"
                                 "l.txt:3: warning: no translation\n"},
      // As many lines with ';' as with ',': comma-separated.
      {"a,b;c\nd,e;f\n",
       "l.txt:1: error: the list is comma-separated: most lines have a ',' and no TAB, so each whole line "
       "becomes a word (tarvoc-import mends this)\n"},
  });
}

TEST(ListTrapsTest, ColumnNames) {
  expectFindings({
      {"\nWord\tTranslation\nchat\tcat\n", "l.txt:2: warning: line 2 looks like column names, not an entry (tarvoc-import mends this)\n"},
      {"front\tback\nterm\tdefinition\n", "l.txt:1: warning: line 1 looks like column names, not an entry (tarvoc-import mends this)\n"},
      {"Deutsch\tEnglisch\nHund\tdog\n", "l.txt:1: warning: line 1 looks like column names, not an entry (tarvoc-import mends this)\n"},
      {"mot\ttraduction\nchien\tdog\n", "l.txt:1: warning: line 1 looks like column names, not an entry (tarvoc-import mends this)\n"},
      {"\xd0\xa1\xd0\xbb\xd0\xbe\xd0\xb2\xd0\xbe\t\xd0\x9f\xd0\xb5\xd1\x80\xd0\xb5\xd0\xb2\xd0\xbe\xd0\xb4\nx\ty\n",
       "l.txt:1: warning: line 1 looks like column names, not an entry (tarvoc-import mends this)\n"},
      // Both fields must be names.
      {"Word\tchat\n", ""},
  });
}

// What saving and joining lists leaves in them.
TEST(ListTrapsTest, SavedText) {
  expectFindings({
      {"caf??\tcoffee\nx\tna??ve ???? t\xc3\xa9\na?b\tc\n",
       "l.txt:1: warning: '?\?' in the word: was the list saved in a code page without its letters?\n"
       "l.txt:2: warning: '?\?' in the translation: was the list saved in a code page without its letters?\n"},
      // Joined lists' marks are skipped as the list's first is; a second one
      // stays in the word.
      {"a\tb\n\xef\xbb\xbf" "c\td\n", ""},
      {"a\tb\n\xef\xbb\xbf\xef\xbb\xbf" "c\td\n",
       "l.txt:2: warning: the word starts with an invisible U+FEFF, which tarvoc keeps (tarvoc-import mends this)\n"},
      {"chat\xc2\xa0\tcat\n\xe2\x80\x8b" "chien\t\xe3\x80\x80" "dog\xef\xbb\xbf\n",
       "l.txt:1: warning: the word ends with an invisible U+00A0, which tarvoc keeps (tarvoc-import mends this)\n"
       "l.txt:2: warning: the word starts with an invisible U+200B, which tarvoc keeps (tarvoc-import mends this)\n"
       "l.txt:2: warning: the translation starts with an invisible U+3000, which tarvoc keeps (tarvoc-import mends this)\n"
       "l.txt:2: warning: the translation ends with an invisible U+FEFF, which tarvoc keeps (tarvoc-import mends this)\n"},
      {"a\rb\tc\nd\te\nf\tg\n", "l.txt:1: error: a CR inside this line: tarvoc refuses the list\n"},
      // A CR that only blanks follow is no lone CR.
      {"a\tb\r \t\nc\td\n", ""},
  });
}

// The odd lines are those unlike most lines beyond ASCII, whichever those
// are; a tie counts as UTF-8.
TEST(ListTrapsTest, TheOddEncoding) {
  expectFindings({
      {"caf\xe9\tx\ncaf\xc3\xa9\ty\nna\xefve\tz\n", "l.txt:2: warning: UTF-8 text, unlike line 1\n"},
      {"caf\xc3\xa9\tx\n\ncaf\xe9\ty\nna\xc3\xafve\tz\n", "l.txt:3: warning: not valid UTF-8, unlike line 1\n"},
      {"caf\xe9\tx\ncaf\xc3\xa9\ty\n", "l.txt:1: warning: not valid UTF-8, unlike line 2\n"},
      // A list in Windows-1252 as a whole, read as such for column names
      // and invisible spaces; a byte Windows-1252 leaves undefined is not.
      {"caf\xe9\tx\n", kNotUtf8},
      {"Wort\t\xdc" "bersetzung\ncaf\xe9\tx\xa0\n", kNotUtf8 +
       "l.txt:1: warning: line 1 looks like column names, not an entry (tarvoc-import mends this)\n"
       "l.txt:2: warning: the translation ends with an invisible U+00A0, which tarvoc keeps (tarvoc-import mends this)\n"},
      {"caf\x81\tx\n", ""},
  });
}

// The order of findings on one line, each check's place pinned.
TEST(ListTrapsTest, OrderWithinALine) {
  const std::string word(256, 'w');
  EXPECT_EQ("l.txt:1: error: word is 256 bytes, limit 255\n"
            "l.txt:1: warning: HTML markup in the translation: <b> (tarvoc-import mends this)\n"
            "l.txt:1: warning: '?\?' in the translation: was the list saved in a code page without its letters?\n"
            "l.txt:1: warning: the translation ends with an invisible U+00A0, which tarvoc keeps (tarvoc-import mends this)\n"
            "l.txt:1: warning: not valid UTF-8, unlike line 2\n"
            "l.txt:1: error: a CR inside this line: tarvoc refuses the list\n",
            findingsOf(word + "\t<b>??\xff\r\xc2\xa0\nu\xc3\xa9\tx\nv\xc3\xa9\ty\n"));
  // A heading's '#' comes before tarvoc's verdicts; a '#' before a word and
  // its translation starts an entry.
  EXPECT_EQ("l.txt:1: warning: a line starting with '#' is an entry to tarvoc, not a comment (tarvoc-import mends this)\n"
            "l.txt:1: error: word is 259 bytes, limit 255\n"
            "l.txt:1: warning: no TAB inside this line, so all of it is the word\n",
            findingsOf("#" + word + " x\n#1\tnumber one\n"));
  // tarvoc's verdict on a repeat before the traps, the list's findings on
  // the first entry after the line's own.
  EXPECT_EQ("l.txt: error: most lines' cells are in quotes, and tarvoc keeps the quotes: export without quoting, or "
            "use tarvoc-import\n"
            "l.txt:1: warning: no translation\n"
            "l.txt:2: warning: repeats line 1, dropped\n"
            "l.txt:2: warning: no translation\n"
            "l.txt:3: warning: no translation\n",
            findingsOf("\"a,b\"\n\"a,b\"\nc,d\n"));
  EXPECT_EQ("l.txt:1: warning: the word is" + kQuoted +
                "l.txt:1: error: the list is comma-separated: most lines have a ',' and no TAB, so each whole "
                "line becomes a word (tarvoc-import mends this)\n"
                "l.txt:2: warning: repeats line 1, dropped\n"
                "l.txt:2: warning: the word is" + kQuoted,
            findingsOf("\"a,b\"\n\"a,b\"\nc,d\ne,f\ng,h\n"));
}

// The findings that decide the exit status: errors for a table that is
// certainly wrong, warnings for the rest.
TEST(ListTrapsTest, Severity) {
  static const struct {
    std::string list;
    bool errors;
    bool warnings;
  } cases[] = {
      {"a\tb\n", false, false},
      {"#html:true\na\tb\n", true, false},
      {"\"a\nb\"\tc\n", true, false},
      {"\"a\tb\"\tc\n", true, false},
      {"a,b\nc,d\n", true, false},
      {"\ta\tb\nc\td\ne\tf\n", false, true},
      {"", false, true},
  };
  for (const auto& c : cases) {
    CheckResult result;
    checkText(c.list, &result);
    EXPECT_EQ(c.errors, result.foundErrors) << ::testing::PrintToString(c.list);
    EXPECT_EQ(c.warnings, result.foundWarnings) << ::testing::PrintToString(c.list);
  }
}

// Each finding's text, its line and the line numbers in it aside.
std::set<std::string> findingTexts(const std::string& list) {
  std::set<std::string> texts;
  std::istringstream lines(findingsOf(list));
  for (std::string line; std::getline(lines, line);) {
    line = std::regex_replace(line, std::regex("[0-9]+"), "N");
    // The cleaned list writes the TABs of an entry that had none: its line
    // says only that the translation is missing, as the list's did.
    line = std::regex_replace(line, std::regex("no TAB inside this line, so all of it is the word"), "no translation");
    line = std::regex_replace(line, std::regex("this line has N cells? where most have N: a line break inside a cell\\?"),
                              "no translation");
    texts.insert(line);
  }
  return texts;
}

// tarvoc's own outputs, the cleaned list and tarvoc-dump's text, draw no
// finding that the list did not draw itself.
TEST(ListTrapsTest, TarvocsOutputsDrawNoNewFinding) {
  static const char* const kPieces[] = {"chat", "chien", "la maison", "caf\xc3\xa9", "\xd1\x81\xd0\xbb",
                                        " ", "\t", "\t\t", "\n", "\n", "\n", "x y", "Word", "Translation"};
  std::mt19937 random(2412);
  for (int round = 0; round < 400; ++round) {
    std::string list;
    for (int n = std::uniform_int_distribution<int>(1, 40)(random); n > 0; --n) {
      list += kPieces[std::uniform_int_distribution<int>(0, 13)(random)];
    }
    WordList words;
    LineReader reader;
    ASSERT_TRUE(openText(list, &reader));
    ReadFacts facts;
    ASSERT_TRUE(loadWordList(&reader, &words, &facts));
    CapturedStream ignored;
    Report out(ignored.stream());
    resolveDuplicates(&words, &out);
    compactWordList(&words);
    // The file as tarvoc writes it, through the same call.
    const std::string source = tempPath("traps.txt");
    ASSERT_TRUE(writeCleanedList(words, source).ok());
    const std::string cleaned = readFile(cleanedListName(source));
    const std::set<std::string> before = findingTexts(list);
    for (const std::string& finding : findingTexts(cleaned)) {
      EXPECT_EQ(1u, before.count(finding)) << finding << "\nlist " << ::testing::PrintToString(list)
                                           << "\ncleaned " << ::testing::PrintToString(cleaned);
    }
  }
}

// Every finding that says tarvoc-import mends it is mended: the list that
// tarvoc-import writes of an export that draws it does not, on the real
// exports and on lists for the traps none of them sets.
TEST(ListTrapsTest, WhatTarvocImportMends) {
  std::vector<std::pair<std::string, std::string>> exports = {
      {"pandas' index", "\tWord\tTranslation\n0\tchat\tcat\n1\tchien\tdog\n2\tmer\tsea\n"},
      {"Anki's columns", "#separator:tab\n#guid column:1\n#deck column:2\nx1\tdeck\tchat\tcat\n"},
      {"KWordQuiz", "Title:\tLesson\nAuthor:\nchat\tcat\nchien\tdog\n"},
      {"escapes", "la\\nmer\tsea\nle\\tchat\tcat\n"},
      {"an empty cell", "chat\tcat\tnoun\nle trou\t\task Anna\nchien\tdog\tnoun\nmer\tsea\tnoun\n"},
      {"invisible spaces", "chat\xc2\xa0\tcat\nchien\tdog\n"},
      {"Windows-1252", "caf\xe9\tcoffee\nchien\tdog\n"},
  };
  for (const auto& e : std::filesystem::directory_iterator(TARVOC_EXPORTS_DIR)) {
    if (!e.is_regular_file()) continue;
    const std::string name = e.path().filename().string();
    // The scripts that made them are no exports.
    static const std::set<std::string> kScripts = {".sh", ".py", ".cpp", ".md", ".js", ".R", ".pl", ".rb"};
    if (name.find(".sheet.") != std::string::npos || kScripts.count(e.path().extension().string()) != 0) {
      continue;
    }
    std::ifstream in(e.path(), std::ios::binary);
    exports.push_back({name, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
  }
  ASSERT_GE(exports.size(), 80u);
  std::set<Trap> mendedSeen;
  for (const auto& [name, bytes] : exports) {
    const Imported imported = importExport(bytes, ImportOptions());
    if (!imported.ok || byteOrderMarkOf(bytes) != ByteOrderMark::kNone || looksLikeUtf16(bytes)) continue;
    const std::set<Trap> after = trapsDrawn(imported.list);
    for (const Trap trap : trapsDrawn(bytes)) {
      if (!mendedByImport(trap)) continue;
      mendedSeen.insert(trap);
      EXPECT_EQ(0u, after.count(trap)) << name << ": trap " << static_cast<int>(trap) << " is still drawn";
    }
  }
  for (int t = 0; t <= static_cast<int>(Trap::kCrInCell); ++t) {
    const Trap trap = static_cast<Trap>(t);
    if (mendedByImport(trap)) {
      EXPECT_EQ(1u, mendedSeen.count(trap)) << "no export shows trap " << t << " mended";
    }
  }
}

}  // namespace
