// What every kind of workbook gives: its sheets, each read into a
// RowReader as an export's rows are (SheetSource), the rows put cell by
// cell (SheetRows), why one cannot be read (WorkbookTrouble), and reading
// one XML part of its ZIP.
#ifndef TARVOC_SHEET_SOURCE_H_
#define TARVOC_SHEET_SOURCE_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "export_rows.h"

// Why a workbook, or a file that looked like one, cannot be read.
struct WorkbookTrouble {
  enum Kind {
    kNone,
    kNotWorkbook,  // a ZIP of another kind: `what` names it ("a Word document")
    kXlsb,         // Excel's binary workbook
    kNumbers,      // Apple Numbers
    kDamaged,      // `what` says how
    kTooLarge,     // past the bounds that keep a ZIP bomb out: `what` says where
  } kind = kNone;
  std::string what;
  bool ok() const { return kind == kNone; }
};

struct SheetInfo {
  std::string name;
  bool hidden = false;
};

// What reading a sheet's cells met that the report names.
struct CellNotes {
  std::size_t dateRow = 0;  // the first row with a date written as ISO 8601
  std::string firstDate;
  std::size_t generalRow = 0;  // ... with a number in a format other than General, written in General
  std::string firstGeneral;
  struct Error {
    std::size_t row;
    std::string cell;  // "B3"
    std::string value;  // "#N/A"
  };
  std::vector<Error> errors;  // cells holding an error, taken as empty
};

// The interface that each kind of workbook reads through.
class SheetSource {
 public:
  virtual ~SheetSource() = default;
  virtual const std::vector<SheetInfo>& sheets() const = 0;
  // Puts sheet `index`'s rows into `rows` (kept cells, put row by row):
  // its empty rows as one empty row each run, none after the last filled.
  virtual WorkbookTrouble read(std::size_t index, RowReader* rows, CellNotes* notes) const = 0;
};

// The number `text` writes in decimal digits, as a workbook's attributes
// give counts and indexes, up to 999,999,999; `fallback` where it is none.
std::size_t countIn(std::string_view text, std::size_t fallback);

class XmlPart;
class ZipArchive;

// Parses part `name` of `zip` into `xml`: kDamaged for a missing or broken
// part or one no well-formed XML, kTooLarge past the bounds.
WorkbookTrouble readXmlPart(const ZipArchive& zip, std::string_view name, XmlPart* xml);
// The trouble of `xml`, which failed to parse the part `name`.
WorkbookTrouble xmlTrouble(std::string_view name, const XmlPart& xml);

// Puts rows cell by cell into a RowReader as a sheet's cells come, sparse
// or repeated: leaves out empty cells after a row's last filled one and
// empty rows after the last filled, and keeps the cells put within a
// bound, past which a sheet is too large to read.
class SheetRows {
 public:
  static constexpr std::size_t kMaxCells = 8u << 20;
  explicit SheetRows(RowReader* rows) : rows_(rows) {}
  // Starts sheet row `number` (from 1, rising).
  void row(std::size_t number);
  // Cell `column` (from 0, rising) of the row, `repeat` times over.
  void cell(std::size_t column, std::string_view text, std::size_t repeat = 1);
  // Ends the row, `repeat` times over.
  void endRow(std::size_t repeat = 1);
  // The row that row() would start next.
  std::size_t nextRow() const { return number_ + 1; }
  bool tooLarge() const { return tooLarge_; }

 private:
  void flushEmptyRows();
  RowReader* rows_;
  std::size_t number_ = 0;         // the row being filled, or the last ended
  std::size_t column_ = 0;         // the next cell's column
  std::size_t emptyRowStart_ = 0;  // the first of a run of empty rows, or 0
  std::vector<std::string> cells_;  // the row's cells up to its last filled one
  std::size_t cellsPut_ = 0;
  bool tooLarge_ = false;
};

#endif  // TARVOC_SHEET_SOURCE_H_
