#include "export_cells.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string shown(std::string_view s) { return ::testing::PrintToString(std::string(s)); }

TEST(ExportCellsTest, Headers) {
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
}

TEST(ExportCellsTest, MarkupAndEscapes) {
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
  EXPECT_FALSE(escapesIn("la maison\\nbleue\ta\\tb\\\\").stray);
  EXPECT_TRUE(escapesIn("C:\\dir").stray);
  EXPECT_FALSE(escapesIn("plain").any);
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
  EXPECT_EQ("", lostLetters("l'?uf"));
  EXPECT_EQ("l'?uf", lostLetters("un l'?uf", true));
  EXPECT_EQ("?d?b?o", lostLetters("?d?b?o", true));
  EXPECT_EQ("", lostLetters("quoi ? why?", true));
}

// No list line holds a line break, TAB or other control, whether a cell
// held it or an entity named it.
TEST(ExportCellsTest, Controls) {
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

}  // namespace
