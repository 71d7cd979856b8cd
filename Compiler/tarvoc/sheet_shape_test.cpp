#include "sheet_shape.h"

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

TEST(SheetShapeTest, UsualTabs) {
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

TEST(SheetShapeTest, AfterGap) {
  EXPECT_EQ("ask Anna", tabShapeOf("le trou\t\t ask Anna \tx").afterGap);
  EXPECT_EQ("", tabShapeOf("\t\tle trou\tx").afterGap);
  EXPECT_EQ("", tabShapeOf("a\tb\t\tc").afterGap);
}

TEST(SheetShapeTest, Numbers) {
  EXPECT_TRUE(numbersRows({"0", "1", "2", "3"}));
  EXPECT_TRUE(numbersRows({"1", "2", "x", "3"}));
  EXPECT_FALSE(numbersRows({"0"}));
  EXPECT_FALSE(numbersRows({"42", "43", "44"}));
}

}  // namespace
