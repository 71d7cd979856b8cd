// The traps that lists exported from spreadsheets and flashcard apps set:
// lines that tarvoc compiles, but not into what the user meant. These are
// heuristics, tarvoc-check's own, on the facts that the export reader's
// rows and form give (export_rows, export_sniff); what tarvoc itself
// decides about a list is list_check's, which writes the findings out.
// Each trap's severity, text and whether tarvoc-import mends it are a table
// in list_traps.cpp, and so is which finding names the cause of another.
#ifndef TARVOC_LIST_TRAPS_H_
#define TARVOC_LIST_TRAPS_H_

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class Trap : unsigned char {
  // About the whole list.
  kMostQuoted,
  kNotUtf8,
  kNumbered,
  // About one line.
  kKWordQuizHeader,
  kAppHeader,
  kAppColumn,
  kHashLine,
  kQuotedWhy,
  kQuoted,
  kInCell,  // the line goes on with a quoted cell: reported on the line it opens on
  kCellOverLines,
  kCellUnclosed,
  kCellHoldsTab,
  kEmptyCellGap,
  kSplitRow,
  kWidenedRow,
  kMarkup,
  kEscape,
  kLostLetters,
  kInvisible,
  kNotLeadingTab,
  kLeadingTab,
  kNoTabInside,
  kNoTranslation,
  kNotUtf8Line,
  kUtf8Line,
  kColumnNames,
  kSeparated,
  kLoneCr,
  kCrInCell,
};

// One finding on a line, or on the whole list: an error (the table is
// certainly wrong) or a warning, and its text, which ends with
// " (tarvoc-import mends this)" where the trap's table says so.
struct Finding {
  Trap trap;
  bool error;
  std::string text;
};

// True when tarvoc-import's list of an export no longer draws `trap`.
bool mendedByImport(Trap trap);

class Traps {
 public:
  Traps();
  ~Traps();

  // Notes what the traps need of a line as the list loads: `raw` as read,
  // `line` trimmed, and its physical number. Called once per entry, in
  // order.
  void see(std::string_view raw, std::string_view line, std::size_t number);

  // Once the list is loaded, before any findings: weighs what most entries
  // are like.
  void settle();

  // The findings about the whole list, written before any line's.
  std::vector<Finding> listFindings() const;

  // The physical line of entry i.
  std::size_t lineOf(std::size_t i) const { return lines_[i].number; }

  // Appends to *found entry i's findings about what kind of line it is: a
  // flashcard app's header line or a '#' line, which come before tarvoc's
  // verdicts on the entry. True for a header line: it draws no other
  // finding, nor any verdict.
  bool kindFindings(std::size_t i, std::vector<Finding>* found) const;

  // Appends entry i's other findings, word and translation as loaded.
  void lineFindings(std::size_t i, std::string_view word, std::string_view translation,
                    std::vector<Finding>* found) const;

 private:
  enum class Encoding : unsigned char { kAscii, kUtf8, kOther };

  struct Line {
    std::size_t number;
    std::size_t cellEnd;       // the line a cell over lines ends on
    Encoding encoding;
    bool appHeader;            // a flashcard app's header line
    bool kwordquizHeader;      // ... KWordQuiz's or Parley's
    bool hashLine;             // starts with '#' and is no header
    bool innerGap;             // an empty cell between filled ones, at every TAB
    bool gapBeforeTranslation; // ... cell 2 empty, cell 1 and a later one filled
    bool escape;               // a field holds \n or \t
    bool leadingTab;
    bool tabInside;            // a TAB in the trimmed line
    bool tabAfterText;         // ... or after it, before the line end
    bool blankInside;          // a blank in the trimmed line
    unsigned char appColumn;   // 1 or 2: the column that a header line names, else 0
    unsigned char cellIndex;   // the cell a quoted cell opens in, from 1
    unsigned tabs;             // TABs in the line as read
    unsigned filledCells;
    unsigned lastFilled;       // the last filled cell, from 0
    const char* appColumnHolds;
  };

  struct Reading;  // the export reader's readings of the lines

  std::vector<Finding> candidates(std::size_t i, std::string_view word, std::string_view translation) const;
  void addCells(const Line& line, std::size_t i, std::vector<Finding>* found) const;
  void addInvisibles(const Line& line, std::string_view word, std::string_view translation,
                     std::vector<Finding>* found) const;
  void addTabs(const Line& line, std::string_view translation, std::vector<Finding>* found) const;
  std::string asText(const Line& line, std::string_view field) const;
  bool namesIn(const Line& line, std::string_view word, std::string_view translation) const;

  std::vector<Line> lines_;
  std::unique_ptr<Reading> reading_;
  std::size_t appHeaders_ = 0;  // header lines so far
  // The entries whose word is a number, for an index column, and the cells
  // that a gap makes the translation, by entry.
  std::map<std::size_t, std::string> numbers_;
  std::map<std::size_t, std::string> afterGap_;
  bool strayBackslash_ = false;     // a backslash that starts no escape
  bool notWindows1252_ = false;     // a byte that Windows-1252 leaves undefined
  // Of the lines beyond ASCII: how many are valid UTF-8 and how many not,
  // and the first of each (0: none).
  std::size_t utf8Lines_ = 0;
  std::size_t otherLines_ = 0;
  std::size_t firstUtf8Line_ = 0;
  std::size_t firstOtherLine_ = 0;
  // Settled over the whole list.
  bool mostlyUtf8_ = true;
  bool mostStartWithTab_ = false;
  char delimiter_ = '\t';        // ',' or ';' where the list is separated so
  bool mostQuoted_ = false;      // most lines hold a whole quoted cell
  bool numbered_ = false;        // the first column numbers the rows
  bool escapes_ = false;         // every backslash starts an escape
  std::size_t namesEntry_ = 0;   // the first entry that is no '#' line
  std::size_t usualTabs_ = 0;    // a sheet's TABs on every row, or 0
  std::size_t usualFilled_ = 0;  // ... and the filled cells most such rows have
};

#endif  // TARVOC_LIST_TRAPS_H_
