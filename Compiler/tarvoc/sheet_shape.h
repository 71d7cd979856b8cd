// A sheet's shape as its TAB-separated lines show it: the cells of a line,
// the width most rows have, and the rows that a line break split or a TAB
// widened. tarvoc-check weighs a list's lines by it, and tarvoc-import an
// export's rows.
#ifndef TARVOC_SHEET_SHAPE_H_
#define TARVOC_SHEET_SHAPE_H_

#include <cstddef>
#include <map>
#include <string_view>
#include <vector>

// tarvoc-check names a line that breaks a sheet's width only where this
// many rows of two filled cells show the width; fewer may be a typed list.
// tarvoc-import reads a sheet from two, where its cells make the entries.
constexpr std::size_t kSheetRows = 3;

// A row's filled cells as its cells come one by one: how many, the last of
// them (from 0), and whether an empty cell stands between two.
class FilledCells {
 public:
  void add(bool filled) {
    if (filled) {
      gap_ = gap_ || (count_ != 0 && cells_ > last_ + 1);
      ++count_;
      last_ = cells_;
    }
    ++cells_;
  }
  std::size_t count() const { return count_; }
  std::size_t last() const { return last_; }
  bool gap() const { return gap_; }

 private:
  std::size_t cells_ = 0;
  std::size_t count_ = 0;
  std::size_t last_ = 0;
  bool gap_ = false;
};

// A line's cells split at every TAB as a sheet's TAB export holds them,
// found without splitting: its TABs, filled cells, whether an empty cell
// stands between two filled ones, and, where the first cell is filled and
// the second empty, the first filled cell after them (which tarvoc takes
// for the translation).
struct TabShape {
  std::size_t tabs = 0;
  std::size_t filled = 0;
  std::size_t lastFilled = 0;  // the last filled cell, from 0
  bool innerGap = false;
  std::string_view afterGap;
};
TabShape tabShapeOf(std::string_view line);

// The number of TABs T >= 1 that nearlyAll of the lines with two or more
// filled cells hold, where those lines have no inner gap: a sheet's row
// width less one. 0 when there is none, as in a hand-typed list or tarvoc's
// own cleaned list. One element a line in each.
std::size_t usualTabs(const std::vector<std::size_t>& tabCounts, const std::vector<bool>& innerGap,
                      const std::vector<std::size_t>& filledCells);

// The value counted most often; the smallest of a tie.
std::size_t mostCommon(const std::map<std::size_t, std::size_t>& counts);

// True when a row of `cells` cells, `filled` of them filled, the last at
// `lastFilled` (from 0), with `gap` an empty cell between filled ones, is
// wider than a sheet of `width` cells that most rows fill `usualFilled` of,
// as a TAB or delimiter in a cell, or two rows joined, make it: more filled
// cells, or, with no gap, a filled cell past the width or the width filled
// and more cells.
bool widenedRow(std::size_t cells, std::size_t filled, std::size_t lastFilled, bool gap, std::size_t width,
                std::size_t usualFilled);

// True when most of the cells (and two or more) count up by one from 0 or
// 1, as pandas' index does, others maybe between them.
bool numbersRows(const std::vector<std::string_view>& firstCells);


#endif  // TARVOC_SHEET_SHAPE_H_
