// The traps that lists exported from spreadsheets and flashcard apps set:
// lines that tarvoc compiles, but not into what the user meant. These are
// heuristics, tarvoc-check's own; what tarvoc itself decides about a list
// is list_check's, which writes the findings out.
#ifndef TARVOC_LIST_TRAPS_H_
#define TARVOC_LIST_TRAPS_H_

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>


// One finding on a line: an error (the table is certainly wrong) or a
// warning, and its text.
struct Finding {
  bool error;
  std::string text;
};

class Traps {
 public:
  // Notes what the traps need of a line as the list loads: `raw` as read,
  // `line` trimmed, and its physical number. Called once per entry, in
  // order.
  void see(std::string_view raw, std::string_view line, std::size_t number);

  // Once the list is loaded, before any report: weighs what most entries
  // are like.
  void settle();

  // The findings about the whole list, written before any line's.
  std::vector<Finding> listFindings() const;

  // The physical line of entry i.
  std::size_t lineOf(std::size_t i) const { return lines_[i].number; }

  // Appends to *found entry i's findings that come before tarvoc's own
  // verdicts on it. True when the line is a flashcard app's header line,
  // which draws no other finding.
  bool reportFirst(std::size_t i, std::vector<Finding>* found) const;

  // Appends entry i's other findings, word and translation as loaded.
  void reportRest(std::size_t i, std::string_view word, std::string_view translation,
                  std::vector<Finding>* found) const;

 private:
  enum class Encoding : unsigned char { kAscii, kUtf8, kOther };
  // A cell that a spreadsheet quoted, as a line's fields show it.
  enum class Cell : unsigned char { kNone, kOverLines, kUnclosed, kHoldsTab };

  struct Line {
    std::size_t number;
    Encoding encoding;
    bool appHeader;          // a flashcard app's header line
    bool kwordquizHeader;    // ... KWordQuiz's or Parley's
    bool quotedCell;         // the word or translation is a whole quoted cell
    bool innerGap;           // an empty cell between filled ones, at every TAB
    bool gapBeforeTranslation;  // ... cell 2 empty, cell 1 and a later one filled
    unsigned tabs;           // TABs in the line as read
    unsigned filledCells;
    unsigned lastFilled;     // the last filled cell, from 0
    bool escape;             // a field holds \n or \t
    unsigned appColumn;      // 1 or 2: the column that a header line names, else 0
    const char* appColumnHolds;
    bool hashLine;           // starts with '#' and is no header
    bool leadingTab;
    bool tabInside;          // a TAB in the trimmed line
    bool tabAfterText;       // ... or after it, before the line end
    bool tabOutsideQuotes;   // ... that is no quoted cell's
    bool blankInside;        // a blank in the trimmed line
    bool comma;
    bool semicolon;
    bool loneCr;
    bool crInCell;           // a lone CR inside a quoted cell
    bool inCell;             // the line goes on with a cell of an earlier line
    Cell cell;
    unsigned cellField;      // the field the cell opens in, from 1
    std::size_t cellEnd;     // the line a cell over lines ends on
  };

  void noteCell(std::string_view raw, std::string_view line, Line* facts);
  void noteQuotesAndCrs(std::string_view raw, std::string_view line, Line* facts) const;

  void reportQuotes(const Line& line, std::string_view word, std::string_view translation,
                    std::vector<Finding>* found) const;
  void reportCell(const Line& line, std::vector<Finding>* found) const;
  void reportMarkup(std::string_view word, std::string_view translation,
                    std::vector<Finding>* found) const;
  void reportCells(std::size_t i, const Line& line, std::vector<Finding>* found) const;
  void reportEscapes(std::string_view word, std::string_view translation, std::vector<Finding>* found) const;
  void reportLostLetters(std::string_view word, std::string_view translation,
                         std::vector<Finding>* found) const;
  std::string asText(const Line& line, std::string_view field) const;
  bool namesIn(const Line& line, std::string_view word, std::string_view translation) const;
  void reportInvisibles(const Line& line, std::string_view word, std::string_view translation,
                        std::vector<Finding>* found) const;
  void reportTabs(const Line& line, std::string_view translation, std::vector<Finding>* found) const;
  void reportEncoding(const Line& line, std::vector<Finding>* found) const;
  void reportListShape(std::size_t i, const Line& line, std::string_view word,
                       std::string_view translation, std::vector<Finding>* found) const;
  void reportCr(const Line& line, std::vector<Finding>* found) const;

  std::vector<Line> lines_;
  std::size_t appHeaders_ = 0;  // header lines so far
  // The entries whose word is a number, for an index column, and the cells
  // that a gap makes the translation, by entry.
  std::map<std::size_t, std::string> numbers_;
  bool strayBackslash_ = false;     // a backslash that starts no escape
  std::map<std::size_t, std::string> afterGap_;
  bool notWindows1252_ = false;     // a byte that Windows-1252 leaves undefined
  // Of the lines beyond ASCII: how many are valid UTF-8 and how many not,
  // and the first of each (0: none).
  std::size_t utf8Lines_ = 0;
  std::size_t otherLines_ = 0;
  std::size_t firstUtf8Line_ = 0;
  std::size_t firstOtherLine_ = 0;
  // A cell over lines that is still open, from lines_[openCellLine_].
  bool openCell_ = false;
  std::size_t openCellLine_ = 0;
  std::size_t cellQuotes_ = 0;
  // Settled over the whole list.
  bool mostlyUtf8_ = true;
  bool mostStartWithTab_ = false;
  bool separated_ = false;       // comma- or semicolon-separated
  bool semicolons_ = false;
  bool mostQuoted_ = false;      // most lines hold a whole quoted cell
  bool numbered_ = false;        // the first column numbers the rows
  bool escapes_ = false;         // every backslash starts an escape
  std::size_t namesEntry_ = 0;   // the first entry that is no '#' line
  std::size_t usualTabs_ = 0;    // a sheet's TABs on every row, or 0
  std::size_t usualFilled_ = 0;  // ... and the filled cells most such rows have
};

#endif  // TARVOC_LIST_TRAPS_H_
