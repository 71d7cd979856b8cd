// How an export is laid out, guessed from its lines and rows and returned
// as one value, ExportForm: its delimiter, whether it is already in
// tarvoc's own form, its row width, which columns are word and translation
// and which are skipped, which rows are no entries, its escapes and markup.
// Each field is decided by a function of its own; tarvoc-check weighs a
// list by the same rules.
#ifndef TARVOC_EXPORT_SNIFF_H_
#define TARVOC_EXPORT_SNIFF_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "export_rows.h"
#include "export_text.h"
#include "sheet_shape.h"

// The counts that decide the delimiter, of the lines as RowReader reads
// them at commas and at semicolons: so a TAB, comma or semicolon in a cell
// quoted at either is the cell's.
struct DelimiterCounts {
  std::size_t lines = 0;
  std::size_t withComma = 0;       // read at commas, a comma outside quoted cells
  std::size_t withSemicolon = 0;   // read at semicolons, ...
  std::size_t noTabAtCommas = 0;   // read at commas, no TAB outside quoted cells
  std::size_t noTabAtSemicolons = 0;
  // TAB, unless most lines hold no TAB and most a comma (or, when more do,
  // a semicolon).
  char delimiter() const;
};

// Reads lines at commas and at semicolons for their DelimiterCounts, and
// with `keepFacts` the lines' facts at each; `linesStay` as RowReader's.
// Without `commas` (or `semicolons`), as for a text that holds none, that
// reading is left out: it would count none.
class DelimiterJudge {
 public:
  DelimiterJudge(bool keepFacts, bool linesStay, bool commas = true, bool semicolons = true)
      : commas_(',', keepFacts ? RowReader::kFacts : RowReader::kCounts, linesStay),
        semicolons_(';', keepFacts ? RowReader::kFacts : RowReader::kCounts, linesStay),
        readCommas_(commas),
        readSemicolons_(semicolons) {}
  // `counted`: the line counts among those that decide.
  void feed(std::string_view line, std::size_t number, bool counted) {
    if (readCommas_) commas_.feed(line, number, counted);
    if (readSemicolons_) semicolons_.feed(line, number, counted);
  }
  void finish() {
    commas_.finish();
    semicolons_.finish();
  }
  // Once finished: the counts of the lines counted.
  DelimiterCounts counts() const {
    DelimiterCounts counts;
    counts.lines = (readCommas_ ? commas_ : semicolons_).counts().lines;
    counts.withComma = commas_.counts().withDelimiter;
    counts.noTabAtCommas = commas_.counts().withoutTab;
    counts.withSemicolon = semicolons_.counts().withDelimiter;
    counts.noTabAtSemicolons = semicolons_.counts().withoutTab;
    return counts;
  }
  // The lines' facts as read at `delimiter`, ',' or ';', where kept.
  const std::vector<LineFacts>& factsAt(char delimiter) const {
    return (delimiter == ',' ? commas_ : semicolons_).lineFacts();
  }

 private:
  RowReader commas_;
  RowReader semicolons_;
  bool readCommas_;
  bool readSemicolons_;
};

struct ImportOptions {
  const char* codePage = nullptr;  // one of kCodePageNames, or nullptr
  char delimiter = '\0';           // TAB, ',' or ';', or '\0' to decide
  std::size_t wordColumn = 0;      // 1-based; 0 to decide
  std::size_t translationColumn = 0;
  bool keepHash = false;
  bool keepMarkup = false;
  bool keepEscapes = false;
  std::string sheet;  // a workbook's sheet by name or number from 1; empty for the first visible
  // Whether the first entry row holds column names: decided, or given by
  // --header and --no-header.
  enum class Header : unsigned char { kDecide, kYes, kNo } header = Header::kDecide;
};

// What each row of an export is to the import.
enum class RowKind : unsigned char {
  kEntry,
  kEmpty,        // no cell filled
  kAppHeader,    // a flashcard app's header line
  kKWordQuiz,    // ... KWordQuiz's or Parley's
  kUnclosed,     // a quote opens a cell that never closes
  kComment,      // starts with '#'
  kColumnNames,  // the column names, or pandas' labels above its index
  kTitle,        // the sheet's title above its table
};

// A decision about the whole export that the report names.
struct FormNote {
  enum Kind {
    kAppColumn,
    kColumnsGiven,
    kEmptyColumn,
    kIndexColumn,
    kNumberColumn,
    kUnitColumn,
    kEscapes,
    kQuoteChar,   // the dialect's quote is '\''
    kEscapeChar,  // ... it escapes with `holds`
  } kind;
  std::size_t column;           // from 1: the column skipped or the word's
  std::size_t other = 0;        // kColumnsGiven: the translation's
  const char* holds = nullptr;  // kAppColumn: what the app keeps there
};

struct ExportForm {
  char delimiter = '\t';
  // A sheet; tarvoc's own form, copied or its --columns taken; a list typed
  // as "word - translation", split at `separator`.
  // A fixed-width text (SheetJS' prn), its translation from character
  // `column` of each line on.
  enum Layout { kSheet, kOwnCopied, kOwnFields, kTyped, kFixedWidth } layout = kSheet;
  const char* separator = nullptr;
  std::size_t column = 0;
  std::vector<RowKind> kinds;  // one a row
  std::vector<FormNote> notes;
  std::size_t word = 0;  // the columns, from 0
  std::size_t translation = 1;
  std::size_t width = 0;        // most entry rows' number of cells
  std::size_t usualFilled = 0;  // ... and of filled cells, among rows of that width
  bool escapes = false;         // every backslash starts an escape: decode them
  // A quoted cell holds a line break: the exporter quotes them, so a row
  // with fewer cells has empty last cells, which exceljs and SheetJS leave
  // out, and was split by none.
  bool quotesBreaks = false;
  // A workbook's rows, or an escaping exporter's, each exactly the sheet's:
  // none split or joined.
  bool exactRows = false;
  enum Markup { kNoMarkup, kDeclared, kFound } markup = kNoMarkup;
  // The row (from 1) kept as an entry that looks like column names no list
  // of them holds, where the rows below look alike; 0 for none.
  std::size_t namesInDoubt = 0;
  std::size_t markupLine = 0;   // where it is declared or first found
};

// The filled cells of `row`, one of `rows`'.
FilledCells filledCellsOf(const RowReader& rows, const Row& row);

// The delimiter of an export whose lines are `lines`, as options give it
// or as the lines show it.
char sniffDelimiter(const std::vector<std::string_view>& lines, const ImportOptions& options);

// The separator between word and translation where `lines` are rows joined
// with ';', as Quizlet's "between rows: semicolon" writes them: each part
// holds one TAB, or each one comma, and no quote, three parts or more, at
// least two a line; '\0' where they are not.
char semicolonRows(const std::vector<std::string_view>& lines);

// The exporter's dialect, as options give it or as the lines show it: the
// delimiter (sniffDelimiter, or '|' where most lines hold one and no TAB),
// the quote ('\'' where most cells that open with one close with it and
// none opens with '"'), and the escape: '\\' where a \" stands inside a
// quoted cell and no quote is doubled there; '"' where cells quoted with
// '\'' double a '"'.
Dialect sniffDialect(std::string_view text, const std::vector<std::string_view>& lines, const ImportOptions& options);

// The form of the export whose whole text is `text` and whose rows, read at
// `delimiter`, `rows` holds, its first lines `lines`.
ExportForm sniffForm(std::string_view text, const std::vector<std::string_view>& lines, const RowReader& rows,
                     const Dialect& dialect, const ImportOptions& options);

// The form of a workbook's sheet, whose rows `rows` holds: a sheet, never
// tarvoc's own form or a typed list, whose cells hold no escapes.
ExportForm sniffSheet(const RowReader& rows, const ImportOptions& options);

#endif  // TARVOC_EXPORT_SNIFF_H_
