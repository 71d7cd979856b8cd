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
//   QUOTE   := '"', or the dialect's: '\''
//
// A dialect with an ESCAPE ('\\', or '"' where QUOTE is '\'') also reads
// ESCAPE QUOTE, ESCAPE ESCAPE and ESCAPE DELIM as that byte, in a cell or
// a quoted one, and an ESCAPE that ends a line as the line break inside the
// cell; an ESCAPE before any other byte is text.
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

// One row: where its cells are in the reader, and what reading it met.
struct Row {
  std::uint32_t line = 0;      // the number of the line it starts on
  std::uint32_t lastLine = 0;  // ... and ends on
  std::uint32_t firstCell = 0;
  std::uint32_t cellCount = 0;
  bool breakInCell = false;  // a cell held a line break
  bool tabInCell = false;    // ... or a TAB
  bool unclosed = false;     // a quote opened a cell that never closes
  bool quotedBreak = false;  // a quoted cell went on over lines
  bool quoted = false;       // a cell was quoted
};

// What the reading met on one line, as the checker names it.
struct LineFacts {
  enum Cell : unsigned char { kNone, kOverLines, kUnclosed, kHoldsTab };
  std::uint32_t number = 0;
  std::uint32_t cellEnd = 0;      // the number of the line a cell over lines ends on
  std::uint16_t cellIndex = 0;    // the cell it opens in, from 1
  Cell cell = kNone;  // a quoted cell opens here that goes on over lines, never closes, or holds a TAB
  bool inCell = false;  // the line goes on with a quoted cell of an earlier line
  bool counted = true;            // the feeder counts it among the lines that decide the delimiter
  bool wholeQuoted = false;       // one of the first two filled cells is a whole quoted cell
  bool delimiterOutside = false;  // a DELIM outside quoted cells, after the line's first text
  bool tabOutside = false;        // ... a TAB
  bool crOutside = false;         // a CR outside quoted cells
  bool crInQuoted = false;        // a CR inside a quoted cell
};

// Of the lines counted: how many hold the delimiter outside quoted cells,
// and how many no TAB.
struct LineCounts {
  std::size_t lines = 0;
  std::size_t withDelimiter = 0;
  std::size_t withoutTab = 0;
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

// How an exporter wrote its cells: what separates them, quotes them, and
// escapes a byte inside them ('\0' for none).
struct Dialect {
  char delimiter = '\t';
  char quote = '"';
  char escape = '\0';
};

class RowReader {
 public:
  // What a reading keeps beyond its LineCounts: the rows and their cells,
  // the lines' facts.
  enum Keep : unsigned char { kCounts = 0, kCells = 1, kFacts = 2 };

  // Cells are split at `delimiter`. With `linesStay`, the bytes of each
  // line fed stay where they are until the reader is done; else a quoted
  // cell over lines keeps a copy of its lines.
  RowReader(char delimiter, unsigned keep, bool linesStay = false);
  RowReader(Dialect dialect, unsigned keep, bool linesStay = false);

  // Reads the next line, `number` its number (the caller's, as lines may
  // be left out), without its line end; `counted` when it counts in the
  // LineCounts; `breakInCell` when its line end is a line break inside the
  // cell it ends in, so that the row goes on with the next line.
  void feed(std::string_view line, std::size_t number, bool counted = true, bool breakInCell = false);

  // Ends the export: a quoted cell still open never closes.
  void finish();

  // A workbook's rows come as cells, not lines. `text` is the next cell of
  // the row being put, taken as a quoted cell's bytes are: a line break or
  // TAB in it becomes one space, blanks at its ends go.
  void putCell(std::string_view text);
  // Ends the row put cell by cell, the sheet's row `number` (from 1).
  void endPutRow(std::size_t number);

  const std::vector<Row>& rows() const { return rows_; }
  std::size_t size() const { return rows_.size(); }
  // Cell `c` of row `r`; empty past its last cell.
  std::string_view cell(const Row& row, std::size_t c) const;
  // Once finish() has run: the facts of each line fed, in order, where
  // they are kept; the counts of the lines counted.
  const std::vector<LineFacts>& lineFacts() const { return facts_; }
  const LineCounts& counts() const { return counts_; }

 private:
  enum class State : unsigned char { kCellStart, kText, kQuoted, kQuoteInQuoted, kAfterQuoted, kEscapeInText,
                                     kEscapeInQuoted };
  struct Pending {
    std::string_view line;  // the feeder's, or a copy in owned_
    std::uint32_t number;
    bool counted;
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

  void beginLine(std::string_view line, std::size_t number, bool counted);
  Pending pendingLine(std::string_view line, std::size_t number, bool counted);
  void drain();
  void readLine(std::string_view line, std::size_t number, std::size_t from, bool quoteIsText);
  bool step(char c, std::size_t column, std::size_t number, bool quoteIsText);
  void put(char c);
  void putEscaped(char c);
  void putText(std::string_view text);
  void endCell();
  void endRow(std::size_t number);
  void closeQuoted(std::size_t number);
  void restore(bool unclosed);
  void fallBack(bool unclosed);

  const char delimiter_;
  const char quote_;
  const char escape_;
  const bool keepCells_;
  const bool keepFacts_;
  const bool linesStay_;
  LineCounts counts_;
  std::size_t rowFacts_ = 0;  // where the row's lines' facts start in facts_
  State state_ = State::kCellStart;
  std::string text_;                 // every kept cell, one after another
  std::vector<std::uint32_t> ends_;  // where each cell ends in text_
  std::vector<Row> rows_;
  std::vector<LineFacts> facts_;  // all lines', or the row's where not kept
  Row row_;                      // the row being read
  std::size_t cellStart_ = 0;    // where the cell being read starts in text_
  bool cellFilled_ = false;      // it has a byte that is no blank
  std::uint32_t filled_ = 0;     // filled cells so far on the line
  std::uint32_t cellsInLine_ = 0;
  bool putting_ = false;  // a row is being put cell by cell
  bool quotedHeldTab_ = false;
  bool rowGoesOn_ = false;       // the line being read ends in a line break in a cell
  bool goesOn_ = false;          // ... and the next line goes on with that cell
  // The facts of the line where the row's first cell over lines opened,
  // which names where the row ends; -1 when there is none.
  std::size_t rowOverLines_ = static_cast<std::size_t>(-1);
  bool sawText_ = false;         // the line has had a byte that is no blank
  Opening opening_{};
  std::vector<Pending> pending_;  // the lines since a quoted cell opened
  std::deque<Pending> queue_;     // lines to read again, before the next fed
  std::deque<std::string> owned_;  // the copies of those lines, where lines do not stay
};

#endif  // TARVOC_EXPORT_ROWS_H_
