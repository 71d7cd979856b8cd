#include "export_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform.h"

namespace {

std::string shown(std::string_view s) { return ::testing::PrintToString(std::string(s)); }

TEST(ExportFormTest, Utf8) {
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

TEST(ExportFormTest, Decode) {
  static const struct {
    std::string bytes;
    const char* codePage;
    const char* text;
    const char* readAs;
  } cases[] = {
      {"chat\tcat\n", nullptr, "chat\tcat\n", "UTF-8"},
      {"\xef\xbb\xbf" "caf\xc3\xa9\n", nullptr, "caf\xc3\xa9\n", "UTF-8 (its byte order mark)"},
      {"caf\xe9\t\x80\n", nullptr, "caf\xc3\xa9\t\xe2\x82\xac\n", "Windows-1252 (it is not UTF-8)"},
      // Undefined in Windows-1252.
      {"\x81\n", nullptr, "\xef\xbf\xbd\n", "Windows-1252 (it is not UTF-8)"},
      {std::string("\xff\xfe" "a\0\t\0\x3d\xd8\x00\xde\n\0", 12), nullptr, "a\t\xf0\x9f\x98\x80\n",
       "UTF-16 LE (its byte order mark)"},
      {std::string("\xfe\xff\0a\0\t\0b", 8), nullptr, "a\tb", "UTF-16 BE (its byte order mark)"},
      {std::string("a\0\t\0b\0\n\0", 8), nullptr, "a\tb\n", "UTF-16 LE (no byte order mark)"},
      {std::string("\xff\xfe\0\0" "a\0\0\0", 8), nullptr, "a", "UTF-32 LE (its byte order mark)"},
      // A lone surrogate, and a unit cut short.
      {std::string("\xff\xfe\x00\xd8" "a", 5), nullptr, "\xef\xbf\xbd\xef\xbf\xbd", "UTF-16 LE (its byte order mark)"},
      {"\xeb\xef\xf4\n", "koi8-r", "\xd0\x9a\xd0\x9e\xd0\xa2\n", "KOI8-R (--encoding)"},
      // A named code page holds even for bytes that are valid UTF-8.
      {"\xc3\xa9", "windows-1252", "\xc3\x83\xc2\xa9", "WINDOWS-1252 (--encoding)"},
      {"\x82", "cp437", "\xc3\xa9", "CP437 (--encoding)"},
      {"\x8e", "mac-roman", "\xc3\xa9", "MAC-ROMAN (--encoding)"},
  };
  for (const auto& c : cases) {
    const DecodedExport d = decodeExport(c.bytes, c.codePage);
    EXPECT_TRUE(d.ok) << shown(c.bytes);
    EXPECT_EQ(c.text, d.text) << shown(c.bytes);
    EXPECT_EQ(c.readAs, d.readAs) << shown(c.bytes);
  }
  for (std::size_t i = 0; i < kCodePageCount; ++i) {
    // Every name the user may give reads, but for the three that Windows
    // has no converter for.
    const std::string name = kCodePageNames[i];
    const bool windowsLacks = name == "iso-8859-10" || name == "iso-8859-14" || name == "iso-8859-16";
    EXPECT_EQ(!(windowsLacks && platform::kLineEnd == "\r\n"), decodeExport("\xe9", kCodePageNames[i]).ok) << name;
    // No text holds a C1 control, whatever the system's table gives.
    for (unsigned byte = 0x80; byte < 0xa0; ++byte) {
      const DecodedExport d = decodeExport(std::string(1, static_cast<char>(byte)), kCodePageNames[i]);
      if (!d.ok) continue;
      const bool c1 = d.text.size() == 2 && d.text[0] == '\xc2' && static_cast<unsigned char>(d.text[1]) < 0xa0;
      EXPECT_FALSE(c1) << name << " " << byte;
      if (name == "iso-8859-1") {
        EXPECT_EQ("\xef\xbf\xbd", d.text) << byte;
      }
    }
  }
}

TEST(ExportFormTest, Delimiter) {
  EXPECT_EQ('\t', delimiterOf(4, 0, 4, 0));
  EXPECT_EQ(',', delimiterOf(4, 3, 3, 0));
  EXPECT_EQ(';', delimiterOf(4, 3, 3, 4));
  EXPECT_EQ('\t', delimiterOf(4, 2, 3, 0));
}

std::string joined(const Row& row) {
  std::string s;
  for (std::size_t i = 0; i < row.cells.size(); ++i) s += (i ? "|" : "") + row.cells[i];
  return s;
}

TEST(ExportFormTest, Rows) {
  static const struct {
    const char* text;
    char delimiter;
    std::vector<std::string> rows;  // cells joined by '|', then lines
  } cases[] = {
      {"a\tb\n", '\t', {"a|b 1-1"}},
      {"a\tb\r\nc\t\t\n", '\t', {"a|b 1-1", "c|| 2-2"}},
      {" a , b ", ',', {"a|b 1-1"}},
      {"\"la maison\nbleue\",x\ny,z", ',', {"la maison bleue|x 1-2", "y|z 3-3"}},
      {"\"dire \"\"bonjour\"\"\"\t\"a\tb\"\n", '\t', {"dire \"bonjour\"|a b 1-1"}},
      {"\" chat \" ;x", ';', {"chat|x 1-1"}},
      // A quote that does not start a cell, or does not close one, is text.
      {"say \"hi\"\tx\n", '\t', {"say \"hi\"|x 1-1"}},
      {"\"Hallo\" sagte er\tx\n", '\t', {"\"Hallo\" sagte er|x 1-1"}},
      {"\"open\tx\nnext\ty\n", '\t', {"\"open|x 1-1 unclosed", "next|y 2-2"}},
      {"a,b\n\n", ',', {"a|b 1-1", " 2-2"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> rows;
    std::size_t line = 1;
    const std::string_view text = c.text;
    for (std::size_t pos = 0; pos < text.size();) {
      const Row row = readRow(text, &pos, c.delimiter, line);
      rows.push_back(joined(row) + " " + std::to_string(row.line) + "-" + std::to_string(row.lastLine) +
                     (row.unclosed ? " unclosed" : ""));
      line = row.lastLine + 1;
    }
    EXPECT_EQ(c.rows, rows) << shown(c.text);
  }
}

// No list line holds a line break, TAB or other control, whether a cell
// held it or an entity named it.
TEST(ExportFormTest, Controls) {
  static const struct {
    std::string cell;
    const char* clean;
    const char* dropped;
  } cases[] = {
      {"b\rc", "b c", ""},
      {"b\r\nc", "b c", ""},
      {"b\nc\td", "b c d", ""},
      {" \tb\n", "b", ""},
      {std::string("x\0y", 3), "xy", "U+0000"},
      {"x\x01y\x1az", "xyz", "U+0001"},
      {"x\x1a", "x", "U+001A"},
      {"x\x1f\x7f", "x\x7f", "U+001F"},
      {"caf\xc3\xa9", "caf\xc3\xa9", ""},
  };
  for (const auto& c : cases) {
    std::string dropped;
    EXPECT_EQ(c.clean, withoutControls(c.cell, &dropped)) << shown(c.cell);
    EXPECT_EQ(c.dropped, dropped) << shown(c.cell);
  }
}

TEST(ExportFormTest, UsualTabs) {
  static const struct {
    std::vector<const char*> lines;
    std::size_t tabs;
  } cases[] = {
      {{"a\tb", "c\td", "e\tf", "g"}, 1},
      {{"a\tb\t\t", "c\td\t\t", "e\tf\t\t", "g\t\th"}, 3},
      // tarvoc's own cleaned list, and a list aligned by hand.
      {{"a\t\t\tb", "c\t\t\td", "e\t\t\tf"}, 0},
      {{"a\t\tb", "cc\td", "e\t\tf", "g\th"}, 0},
      // A sheet from column B: no gap between filled cells.
      {{"\ta\tb", "\tc\td", "\te\tf"}, 2},
      {{"a", "b"}, 0},
      // A cleaned list whose entries mostly have no translation.
      {{"a\t\t\t", "b\t\t\t", "c\t\t\t", "d\t\t\tx"}, 0},
  };
  for (const auto& c : cases) {
    std::vector<std::size_t> counts;
    std::vector<bool> gaps;
    std::vector<std::size_t> filled;
    for (const std::string_view line : c.lines) {
      counts.push_back(static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')));
      const std::vector<std::string_view> cells = tabCells(line);
      gaps.push_back(hasInnerGap(cells));
      filled.push_back(static_cast<std::size_t>(
          std::count_if(cells.begin(), cells.end(), [](std::string_view cell) { return !cell.empty(); })));
    }
    EXPECT_EQ(c.tabs, usualTabs(counts, gaps, filled)) << shown(c.lines[0]);
    // The shape found without splitting is the split cells' own.
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const TabShape shape = tabShapeOf(c.lines[i]);
      EXPECT_EQ(counts[i], shape.tabs) << shown(c.lines[i]);
      EXPECT_EQ(gaps[i], shape.innerGap) << shown(c.lines[i]);
      EXPECT_EQ(filled[i], shape.filled) << shown(c.lines[i]);
    }
  }
}

TEST(ExportFormTest, AfterGap) {
  EXPECT_EQ("ask Anna", tabShapeOf("le trou\t\t ask Anna \tx").afterGap);
  EXPECT_EQ("", tabShapeOf("\t\tle trou\tx").afterGap);
  EXPECT_EQ("", tabShapeOf("a\tb\t\tc").afterGap);
}

TEST(ExportFormTest, Headers) {
  EXPECT_EQ(AppHeader::kAnki, appHeaderOf("#separator:tab", false).kind);
  EXPECT_TRUE(appHeaderOf("#html:true", false).html);
  EXPECT_EQ(2u, appHeaderOf("#deck column:2", false).column);
  EXPECT_EQ(AppHeader::kKWordQuiz, appHeaderOf("Title:\tLesson 5", true).kind);
  EXPECT_EQ(AppHeader::kKWordQuiz, appHeaderOf("Author:", true).kind);
  EXPECT_EQ(AppHeader::kNone, appHeaderOf("Title:\tLesson 5", false).kind);
  EXPECT_EQ(AppHeader::kNone, appHeaderOf("# lesson 5", true).kind);
  EXPECT_TRUE(isColumnName("\"Word\""));
  EXPECT_TRUE(isColumnName("\xc3\x9c" "bersetzung"));
  EXPECT_FALSE(isColumnName("chat"));
  EXPECT_TRUE(numbersRows({"0", "1", "2", "3"}));
  EXPECT_TRUE(numbersRows({"1", "2", "x", "3"}));
  EXPECT_FALSE(numbersRows({"0"}));
  EXPECT_FALSE(numbersRows({"42", "43", "44"}));
}

TEST(ExportFormTest, MarkupAndEscapes) {
  static const struct {
    const char* cell;
    const char* plain;
  } markup[] = {
      {"the <b>house</b>", "the house"},
      {"cat<br>the animal", "cat the animal"},
      {"dog <audio src=\"chien.mp3\">", "dog"},
      {"coffee &amp; milk&#33;&#x3f;", "coffee & milk!?"},
      {"le chat[sound:chat.mp3]", "le chat"},
      {"{{c1::Paris::city}} is big", "Paris is big"},
      {"a < b", "a < b"},
      {"&#99999999999999999999999;&#xd800;", "\xef\xbf\xbd\xef\xbf\xbd"},
  };
  for (const auto& c : markup) EXPECT_EQ(c.plain, withoutMarkup(c.cell)) << c.cell;
  EXPECT_EQ(std::string("a\tb\nc\0", 6), withoutMarkup("a&#9;b&#x0a;c&#0;"));
  EXPECT_TRUE(onlyEscapes("la maison\\nbleue\ta\\tb\\\\"));
  EXPECT_FALSE(onlyEscapes("C:\\dir"));
  EXPECT_FALSE(onlyEscapes("plain"));
  // A doubled backslash pairs first: no \n follows it here.
  EXPECT_FALSE(escapesIn("a\\\\nb").lineBreakOrTab);
  EXPECT_TRUE(escapesIn("a\\\\nb\\x").stray);
  EXPECT_EQ("la maison bleue", withoutEscapes("la maison\\nbleue"));
  EXPECT_EQ("a\\b", withoutEscapes("a\\\\b"));
  EXPECT_EQ("Maus", withoutInvisibles(" \xc2\xa0Maus\xe3\x80\x80 \xc2\xa0"));
  EXPECT_EQ("a\xc2\xa0" "b", withoutInvisibles("a\xc2\xa0" "b"));
  EXPECT_EQ("", withoutInvisibles("\xef\xbb\xbf"));
  EXPECT_STREQ("U+00A0", invisibleAt("Maus\xc2\xa0", true));
  EXPECT_EQ("?", lostLetters("?"));
  EXPECT_EQ("???", lostLetters("a ??? b"));
  EXPECT_EQ("", lostLetters("why?"));
}

}  // namespace
