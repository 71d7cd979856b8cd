#include "export_sniff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string shown(std::string_view s) { return ::testing::PrintToString(std::string(s)); }

// The cells of `line` split at every TAB, blanks around each trimmed: the
// plain reading that tabShapeOf matches without splitting.
std::vector<std::string_view> tabCells(std::string_view line) {
  std::vector<std::string_view> cells;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    std::string_view cell = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    while (!cell.empty() && cell.front() == ' ') cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == ' ') cell.remove_suffix(1);
    cells.push_back(cell);
    if (tab == std::string_view::npos) return cells;
    start = tab + 1;
  }
}

bool innerGap(const std::vector<std::string_view>& cells) {
  std::size_t first = cells.size();
  std::size_t last = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].empty()) continue;
    first = std::min(first, i);
    last = i;
  }
  for (std::size_t i = first; i < last; ++i) {
    if (cells[i].empty()) return true;
  }
  return false;
}

TEST(ExportSniffTest, Delimiter) {
  const auto of = [](std::size_t lines, std::size_t withoutTab, std::size_t commas, std::size_t semicolons) {
    DelimiterCounts counts;
    counts.lines = lines;
    counts.noTabAtCommas = counts.noTabAtSemicolons = withoutTab;
    counts.withComma = commas;
    counts.withSemicolon = semicolons;
    return counts.delimiter();
  };
  EXPECT_EQ('\t', of(4, 0, 4, 0));
  EXPECT_EQ(',', of(4, 3, 3, 0));
  EXPECT_EQ(';', of(4, 3, 3, 4));
  EXPECT_EQ('\t', of(4, 2, 3, 0));
  // Judged on the rows as they read: quoted commas and TABs are the cells'.
  ImportOptions options;
  EXPECT_EQ(',', sniffDelimiter({"12\" ruler,Lineal", "la maison,the house", "le chat,the cat", "le chien,the dog"},
                                options));
  EXPECT_EQ(',', sniffDelimiter({"a,\"x\ty\"", "b,\"p\tq\"", "c,\"r\ts\""}, options));
  EXPECT_EQ('\t', sniffDelimiter({"\"a,b\"\tx", "\"c,d\"\ty", "e\tf"}, options));
  // A quote that never closes leaves the rows after it to be judged.
  EXPECT_EQ(',', sniffDelimiter({"\"open,x", "la maison,the house", "le chat,the cat"}, options));
}

TEST(ExportSniffTest, UsualTabs) {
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
      gaps.push_back(innerGap(cells));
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

TEST(ExportSniffTest, AfterGap) {
  EXPECT_EQ("ask Anna", tabShapeOf("le trou\t\t ask Anna \tx").afterGap);
  EXPECT_EQ("", tabShapeOf("\t\tle trou\tx").afterGap);
  EXPECT_EQ("", tabShapeOf("a\tb\t\tc").afterGap);
}

// The form of a text, each field as sniffForm decides it, in one line:
// layout, word and translation columns, width/filled, escapes, markup and
// its line, then each row's kind (e entry, - empty, h header, u unclosed,
// # comment, n names, t title).
std::string formOf(std::string_view text, const ImportOptions& options = ImportOptions()) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) lf = text.size();
    lines.push_back(text.substr(start, lf - start));
    start = lf + 1;
  }
  const char delimiter = sniffDelimiter(lines, options);
  RowReader rows(delimiter, RowReader::kCells, true);
  for (std::size_t i = 0; i < lines.size(); ++i) rows.feed(lines[i], i + 1);
  rows.finish();
  const ExportForm form = sniffForm(text, lines, rows, delimiter, options);
  static const char* const kLayouts[] = {"sheet", "own", "own fields"};
  static const char* const kMarkup[] = {"", " markup declared", " markup found"};
  std::string s = std::string(kLayouts[form.layout]) + " " + std::string(1, form.delimiter == '\t' ? 'T' : form.delimiter);
  if (form.layout != ExportForm::kSheet) return s;
  s += " " + std::to_string(form.word + 1) + "," + std::to_string(form.translation + 1) + " " +
       std::to_string(form.width) + "/" + std::to_string(form.usualFilled) + (form.escapes ? " escapes" : "") +
       kMarkup[form.markup] + (form.markup != ExportForm::kNoMarkup ? "@" + std::to_string(form.markupLine) : "") + " ";
  static const char kKinds[] = {'e', '-', 'h', 'h', 'u', '#', 'n', 't'};
  for (const RowKind kind : form.kinds) s += kKinds[static_cast<int>(kind)];
  return s;
}

TEST(ExportSniffTest, Form) {
  static const struct {
    const char* text;
    const char* form;
  } cases[] = {
      {"chat\tcat\n\nle poisson\t\tfish\n", "own T"},
      {"Word\tTranslation\nchat\tcat\n# two\nchien\tdog\n", "sheet T 1,2 2/2 ne#e"},
      {"\tchat\tcat\n\tchien\tdog\n\tmer\tsea\n", "sheet T 2,3 3/2 eee"},
      {"\tWord\tTranslation\n0\tchat\tcat\n1\tchien\tdog\n", "sheet T 2,3 3/3 nee"},
      {"#separator:tab\n#html:true\n#guid column:1\nx\tchat\t<b>cat</b>\n", "sheet T 2,3 3/3 markup declared@2 hhhe"},
      {"mer,sea\nchat,\"a <br>cat\"\n", "sheet , 1,2 2/2 markup found@2 ee"},
      {"la\\nmer;sea\nchat;cat\n", "sheet ; 1,2 2/2 escapes ee"},
      {"a,b\n\"open,x\nc,d\n", "sheet , 1,2 2/2 eue"},
      {"Word\tTranslation\nchat\tcat\n\nWord\tTranslation\nchien\tdog\n", "sheet T 1,2 2/2 ne-ne"},
      // A title above the table, before a blank row or the column names.
      {"Le\xc3\xa7on 4 \xe2\x80\x93 \xc3\xa0 table !\n\nchat\tcat\nchien\tdog\n", "sheet T 1,2 2/2 t-ee"},
      {"Lesson 4\nWord\tTranslation\nchat\tcat\nchien\tdog\n", "sheet T 1,2 2/2 tnee"},
      {"Fenster\nchat\tcat\nchien\tdog\n", "sheet T 1,2 2/2 eee"},
      // A teacher's numbering, and units.
      {"1.\tchat\tcat\n2.\tchien\tdog\n3.\tmer\tsea\n", "sheet T 2,3 3/3 eee"},
      {"U1\tchat\tcat\nU1\tchien\tdog\nU1\tmer\tsea\nU2\tpain\tbread\nU2\tlait\tmilk\nU2\tsel\tsalt\n",
       "sheet T 2,3 3/3 eeeeee"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.form, formOf(c.text)) << shown(c.text);
  ImportOptions columns;
  columns.wordColumn = 2;
  columns.translationColumn = 1;
  EXPECT_EQ("own fields T", formOf("chat\t\tcat\nchien\tdog\nmer\t\t\tsea\n", columns));
  EXPECT_EQ("sheet , 2,1 2/2 ee", formOf("chat,cat\nchien,dog\n", columns));
}

TEST(ExportSniffTest, Numbers) {
  EXPECT_TRUE(numbersRows({"0", "1", "2", "3"}));
  EXPECT_TRUE(numbersRows({"1", "2", "x", "3"}));
  EXPECT_FALSE(numbersRows({"0"}));
  EXPECT_FALSE(numbersRows({"42", "43", "44"}));
}

}  // namespace
