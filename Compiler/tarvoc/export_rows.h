// The rows of an export, as one state machine reads them from its lines.
// tarvoc-import takes its cells from these rows and tarvoc-check its facts
// about quotes from the same reading, so the two read quotes alike.
//
//   rows    := line*                     each fed without its line end
//   row     := cell (DELIM cell)*        ends with its line, unless a quoted
//                                        cell goes on over the next
//   cell    := blank* QUOTE (byte other than QUOTE | QUOTE QUOTE)* QUOTE blank*
//            | (byte other than DELIM)*
//   blank   := ' ' | TAB                 TAB where it is no DELIM
//   QUOTE   := '"'
//
// A quote opens a quoted cell only where blanks alone stand before it in the
// cell, and only where it closes with blanks alone before the next DELIM or
// the row's end: else that quote is text, as every other quote is. A quoted
// cell that never closes is text up to its line's next DELIM, its row is
// unclosed, and the lines after it are rows of their own. In a quoted cell a
// doubled quote is one quote and the cell may hold DELIMs and line breaks. A
// line break (between lines, or a CR within one) or a TAB in a cell becomes
// one space; each cell loses the blanks at its ends.
#ifndef TARVOC_EXPORT_ROWS_H_
#define TARVOC_EXPORT_ROWS_H_

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// One row: where its cells are in Rows, and what reading it met.
struct Row {
  std::size_t line = 0;      // the number of the line it starts on
  std::size_t lastLine = 0;  // ... and ends on
  std::uint32_t firstCell = 0;
  std::uint32_t cellCount = 0;
  bool breakInCell = false;  // a cell held a line break
  bool tabInCell = false;    // ... or a TAB
  bool unclosed = false;     // a quote opened a cell that never closes
};

// What the reading met on one line, as the checker names it.
struct LineFacts {
  enum Cell : unsigned char { kNone, kOverLines, kUnclosed, kHoldsTab };
  std::size_t number = 0;
  bool inCell = false;  // the line goes on with a quoted cell of an earlier line
  Cell cell = kNone;    // a quoted cell opens here that goes on over lines, never closes, or holds a TAB
  std::uint32_t cellIndex = 0;  // the cell it opens in, from 1
  std::size_t cellEnd = 0;      // the number of the line a cell over lines ends on
  bool wholeQuoted = false;     // one of the first two filled cells is a whole quoted cell
  bool delimiterOutside = false;  // a DELIM outside quoted cells, after the line's first text
  bool tabOutside = false;        // ... a TAB
  bool commaOutside = false;      // a ',' outside quoted cells
  bool semicolonOutside = false;  // a ';' outside quoted cells
  bool crOutside = false;         // a CR outside quoted cells
  bool crInQuoted = false;        // a CR inside a quoted cell
};

// True when `cell` is one whole quoted cell as the grammar writes it: a
// quote at both ends and every quote between them doubled.
bool isQuotedCell(std::string_view cell);

// `cell` between its quotes where it isQuotedCell, its doubled quotes left
// as they are; else `cell`.
std::string_view withoutQuotes(std::string_view cell);

// True when `cell` is a whole quoted cell that holds between its quotes what
// makes a spreadsheet quote a cell: a quote, a CR or an LF.
bool holdsQuotedText(std::string_view cell);

class RowReader {
 public:
  // Cells are split at `delimiter`; with `keepCells` false only the rows'
  // shapes and the lines' facts are kept.
  RowReader(char delimiter, bool keepCells);

  // Reads the next line, `number` its number (the caller's, as lines may
  // be left out), without its line end.
  void feed(std::string_view line, std::size_t number);

  // Ends the export: a quoted cell still open never closes.
  void finish();

  const std::vector<Row>& rows() const { return rows_; }
  std::size_t size() const { return rows_.size(); }
  // Cell `c` of row `r`; empty past its last cell.
  std::string_view cell(const Row& row, std::size_t c) const;
  // The facts of each line fed, in order, once finish() has run.
  const std::vector<LineFacts>& lineFacts() const { return facts_; }

 private:
  enum class State : unsigned char { kCellStart, kText, kQuoted, kQuoteInQuoted, kAfterQuoted };
  struct Pending {
    std::string line;
    std::size_t number;
    bool resume;  // the opening line of a quoted cell that proved text, again from its quote
  };
  // Where a quoted cell opened: what to go back to when it proves text.
  struct Opening {
    std::size_t textSize;
    std::size_t cellCount;
    std::size_t factsSize;
    LineFacts facts;
    Row row;
    std::size_t column;  // of the quote, in the line it opens on
    std::size_t number;  // ... and that line's
    std::uint32_t filled;
    std::uint32_t cellsInLine;
    std::size_t rowOverLines;
    bool sawText;
  };

  void beginLine(std::string_view line, std::size_t number);
  void drain();
  void readLine(std::string_view line, std::size_t number, std::size_t from, bool quoteIsText);
  bool step(char c, std::size_t column, std::size_t number, bool quoteIsText);
  void put(char c);
  void endCell();
  void closeQuoted(std::size_t number);
  void restore(bool unclosed);
  void fallBack(bool unclosed);

  const char delimiter_;
  const bool keepCells_;
  State state_ = State::kCellStart;
  std::string text_;                 // every kept cell, one after another
  std::vector<std::uint32_t> ends_;  // where each cell ends in text_
  std::vector<Row> rows_;
  std::vector<LineFacts> facts_;
  Row row_;                      // the row being read
  std::size_t cellStart_ = 0;    // where the cell being read starts in text_
  bool cellFilled_ = false;      // it has a byte that is no blank
  std::uint32_t filled_ = 0;     // filled cells so far on the line
  std::uint32_t cellsInLine_ = 0;
  bool quotedHeldTab_ = false;
  // The facts of the line where the row's first cell over lines opened,
  // which names where the row ends; -1 when there is none.
  std::size_t rowOverLines_ = static_cast<std::size_t>(-1);
  bool sawText_ = false;         // the line has had a byte that is no blank
  Opening opening_{};
  std::vector<Pending> pending_;  // the lines since a quoted cell opened
  std::deque<Pending> queue_;     // lines to read again, before the next fed
};

#endif  // TARVOC_EXPORT_ROWS_H_
