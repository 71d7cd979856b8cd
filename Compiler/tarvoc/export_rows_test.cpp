#include "export_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each row as its cells joined by '|', its lines and what reading met.
std::vector<std::string> rowsOf(std::string_view text, Dialect dialect) {
  RowReader reader(dialect, RowReader::kCells);
  std::size_t number = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) lf = text.size();
    std::string_view line = text.substr(start, lf - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    reader.feed(line, ++number);
    start = lf + 1;
  }
  reader.finish();
  std::vector<std::string> rows;
  for (const Row& row : reader.rows()) {
    std::string s;
    for (std::size_t c = 0; c < row.cellCount; ++c) s += (c ? "|" : "") + std::string(reader.cell(row, c));
    s += " " + std::to_string(row.line) + "-" + std::to_string(row.lastLine);
    if (row.unclosed) s += " unclosed";
    if (row.breakInCell) s += " break";
    if (row.tabInCell) s += " tab";
    rows.push_back(s);
  }
  return rows;
}

std::vector<std::string> rowsOf(std::string_view text, char delimiter) {
  return rowsOf(text, Dialect{delimiter, '"', '\0'});
}

// The dialects' quotes and escapes, read as the exporter meant them.
TEST(ExportRowsTest, Escapes) {
  static const struct {
    const char* text;
    Dialect dialect;
    std::vector<std::string> rows;
  } cases[] = {
      {"\"dire \\\"oui\\\"\",say\n", {',', '"', '\\'}, {"dire \"oui\"|say 1-1"}},
      // Python's escapechar without quoting: the delimiter, the line break.
      {"a\\\tb\tx\nla\\\nmer\tsea\n", {'\t', '"', '\\'}, {"a b|x 1-1 tab", "la mer|sea 2-3 break"}},
      // Only what the exporter escapes: a backslash before a letter stays.
      {"C:\\dir\tx\n\"a\\\\\"\ty\n", {'\t', '"', '\\'}, {"C:\\dir|x 1-1", "a\\|y 2-2"}},
      // An escaped line break at the very end ends the row there.
      {"a\tb\\", {'\t', '"', '\\'}, {"a|b 1-1"}},
      {"'l''eau'\twater\n'a\tb'\tx\n", {'\t', '\'', '\0'}, {"l'eau|water 1-1", "a b|x 2-2 tab"}},
      {"'say \"\"hi\"\"'\tx\n", {'\t', '\'', '"'}, {"say \"hi\"|x 1-1"}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.rows, rowsOf(c.text, c.dialect)) << c.text;
}

TEST(ExportRowsTest, Rows) {
  static const struct {
    const char* text;
    char delimiter;
    std::vector<std::string> rows;
  } cases[] = {
      {"a\tb\n", '\t', {"a|b 1-1"}},
      {"a\tb\r\nc\t\t\n", '\t', {"a|b 1-1", "c|| 2-2"}},
      {" a , b ", ',', {"a|b 1-1"}},
      {"\"la maison\nbleue\",x\ny,z", ',', {"la maison bleue|x 1-2 break", "y|z 3-3"}},
      {"\"la maison\r\nbleue\",x\r\n", ',', {"la maison bleue|x 1-2 break"}},
      {"\"dire \"\"bonjour\"\"\"\t\"a\tb\"\n", '\t', {"dire \"bonjour\"|a b 1-1 tab"}},
      {"\" chat \" ;x", ';', {"chat|x 1-1"}},
      // Blanks, a TAB among them where it is no delimiter, around a quoted cell.
      {"x,\t\"a,b\" ,y", ',', {"x|a,b|y 1-1"}},
      // A quote that does not start a cell, or does not close one, is text.
      {"say \"hi\"\tx\n", '\t', {"say \"hi\"|x 1-1"}},
      {"12\" ruler,Lineal\nla maison,the house\n", ',', {"12\" ruler|Lineal 1-1", "la maison|the house 2-2"}},
      {"\"Hallo\" sagte er\tx\n", '\t', {"\"Hallo\" sagte er|x 1-1"}},
      {"\"open\tx\nnext\ty\n", '\t', {"\"open|x 1-1 unclosed", "next|y 2-2"}},
      // A cell over lines whose closing quote has more after it: text, and
      // the lines after its first are rows again.
      {"\"a\nb\" c,d\ne,f\n", ',', {"\"a 1-1", "b\" c|d 2-2", "e|f 3-3"}},
      {"a,b\n\n", ',', {"a|b 1-1", " 2-2"}},
      {"\"\",x\n", ',', {"|x 1-1"}},
      {"a,\"b\"", ',', {"a|b 1-1"}},
      {"a\tb\rc\td", '\t', {"a|b c|d 1-1 break"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.rows, rowsOf(c.text, c.delimiter)) << ::testing::PrintToString(std::string(c.text));
  }
}

// The facts the checker names, line by line, read at TABs.
TEST(ExportRowsTest, LineFacts) {
  RowReader reader('\t', RowReader::kFacts);
  const char* const lines[] = {"\"la maison", "bleue\"\tthe house", "\"a\tb\"\tx", "\"chat\"\tcat",
                               "12\" ruler,Lineal", "le\"chat\tx\ty\r z", "\"open\tx", "next\ty"};
  for (std::size_t i = 0; i < sizeof lines / sizeof lines[0]; ++i) reader.feed(lines[i], i + 1);
  reader.finish();
  const std::vector<LineFacts>& f = reader.lineFacts();
  ASSERT_EQ(8u, f.size());
  EXPECT_EQ(LineFacts::kOverLines, f[0].cell);
  EXPECT_EQ(2u, f[0].cellEnd);
  EXPECT_EQ(1u, f[0].cellIndex);
  EXPECT_TRUE(f[1].inCell);
  EXPECT_TRUE(f[1].delimiterOutside);
  EXPECT_EQ(LineFacts::kHoldsTab, f[2].cell);
  EXPECT_TRUE(f[3].wholeQuoted);
  EXPECT_EQ(LineFacts::kNone, f[4].cell);
  EXPECT_FALSE(f[4].delimiterOutside);
  EXPECT_TRUE(f[5].crOutside);
  EXPECT_EQ(LineFacts::kUnclosed, f[6].cell);
  EXPECT_FALSE(f[7].inCell);
  EXPECT_TRUE(f[7].delimiterOutside);
}

// Read at commas, the lines that count: with a comma outside quoted cells,
// without a TAB there.
TEST(ExportRowsTest, LineCounts) {
  RowReader reader(',', RowReader::kCounts);
  const char* const lines[] = {"a,\"x\ty\"", "\"la,\tmaison\"", "b\tc", "", "\"d", "", "e\",f"};
  for (std::size_t i = 0; i < sizeof lines / sizeof lines[0]; ++i) reader.feed(lines[i], i + 1, lines[i][0] != '\0');
  reader.finish();
  EXPECT_EQ(6u, reader.counts().lines);  // the blank line inside a cell counts
  EXPECT_EQ(2u, reader.counts().withDelimiter);
  EXPECT_EQ(5u, reader.counts().withoutTab);
  EXPECT_TRUE(reader.lineFacts().empty());
}

// A quote that never closes costs one more reading of the lines after it.
TEST(ExportRowsTest, UnclosedQuoteIsReadOnceMore) {
  RowReader reader(',', RowReader::kCells);
  reader.feed("\"never closed,x", 1);
  for (std::size_t i = 2; i <= 200000; ++i) reader.feed("word,translation", i);
  reader.finish();
  ASSERT_EQ(200000u, reader.size());
  EXPECT_TRUE(reader.rows()[0].unclosed);
  EXPECT_EQ("translation", reader.cell(reader.rows()[199999], 1));
}

}  // namespace
