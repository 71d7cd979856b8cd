#include "sheet_shape.h"

#include <algorithm>
#include <string>

#include "export_text.h"
#include "text_fields.h"

TabShape tabShapeOf(std::string_view line) {
  TabShape shape;
  FilledCells filledCells;
  bool firstFilled = false;
  bool secondEmpty = false;
  for (std::size_t start = 0, cell = 0;; ++cell) {
    const std::size_t end = std::min(line.find('\t', start), line.size());
    // Filled: a byte that is no blank, most often the first.
    std::size_t text = start;
    while (text < end && isBlank(line[text])) ++text;
    const bool filled = text < end;
    filledCells.add(filled);
    if (cell == 0) firstFilled = filled;
    if (cell == 1) secondEmpty = !filled;
    if (cell >= 2 && filled && firstFilled && secondEmpty && shape.afterGap.empty()) {
      shape.afterGap = trimBlanks(line.substr(start, end - start));
    }
    if (end == line.size()) break;
    ++shape.tabs;
    start = end + 1;
  }
  shape.filled = filledCells.count();
  shape.lastFilled = filledCells.last();
  shape.innerGap = filledCells.gap();
  return shape;
}

std::size_t usualTabs(const std::vector<std::size_t>& tabCounts, const std::vector<bool>& innerGap,
                      const std::vector<std::size_t>& filledCells) {
  // A line with one filled cell shows nothing of the sheet's columns.
  std::size_t counted = 0;
  std::vector<std::size_t> lines;
  for (std::size_t i = 0; i < tabCounts.size(); ++i) {
    if (filledCells[i] < 2) continue;
    ++counted;
    if (tabCounts[i] >= 1 && !innerGap[i]) lines.push_back(tabCounts[i]);
  }
  std::sort(lines.begin(), lines.end());
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t j = i;
    while (j < lines.size() && lines[j] == lines[i]) ++j;
    if (nearlyAll(j - i, counted)) return lines[i];
    i = j;
  }
  return 0;
}

bool numbersRows(const std::vector<std::string_view>& firstCells) {
  // A count from 0 or 1 that other cells may interrupt, as a cell over
  // lines does.
  // A cell's number, or -1 when it is none: digits alone, no leading zero.
  const auto numberIn = [](std::string_view cell) -> long long {
    if (cell.empty() || cell.size() > 15 || (cell[0] == '0' && cell.size() > 1)) return -1;
    long long n = 0;
    for (const char c : cell) {
      if (c < '0' || c > '9') return -1;
      n = n * 10 + (c - '0');
    }
    return n;
  };
  long long next = 0;
  std::size_t counting = 0;
  for (const std::string_view cell : firstCells) {
    const long long n = numberIn(cell);
    if (counting == 0 && (n == 0 || n == 1)) next = n;
    if (n >= 0 && n == next) {
      ++counting;
      ++next;
    }
  }
  return counting >= 2 && most(counting, firstCells.size());
}


std::size_t mostCommon(const std::map<std::size_t, std::size_t>& counts) {
  std::size_t value = 0;
  std::size_t most = 0;
  for (const auto& [v, count] : counts) {
    if (count > most) {
      value = v;
      most = count;
    }
  }
  return value;
}

bool widenedRow(std::size_t cells, std::size_t filled, std::size_t lastFilled, bool gap, std::size_t width,
                std::size_t usualFilled) {
  // A gap is a list aligned by hand, which tarvoc reads as it means.
  return cells > width && (filled > usualFilled || (!gap && filled != 0 && (lastFilled >= width || filled >= width)));
}

