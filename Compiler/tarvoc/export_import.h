// Turns a spreadsheet's or flashcard app's export into a word list that
// tarvoc compiles into the entries the sheet shows, and says what it read
// the export as and each thing it changed: its text (export_text), its rows
// (export_rows), its form (export_sniff), then one pass over the rows that
// cleans their cells (export_cells) and writes entries and notes in order.
#ifndef TARVOC_EXPORT_IMPORT_H_
#define TARVOC_EXPORT_IMPORT_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "export_sniff.h"

// One thing the import says: about a line of the export (from 1), or about
// the whole export (line 0).
struct ImportNote {
  enum Kind { kChange, kWarning, kError };
  std::size_t line;
  Kind kind;
  std::string text;
};

struct Imported {
  // False when there is nothing to write: the export is no text, or this
  // system cannot read its code page (the notes say why), or it is refused
  // as `refused` says.
  bool ok = true;
  enum class Refused {
    kNot,
    kWordTable,    // tarvoc's own table, which tarvoc-dump turns back
    kOldWorkbook,  // an OLE2 file: Excel 97-2003, or a password on an .xlsx
    kPdf,
    kNoRows,       // empty, or blank lines only: nothing to write a list of
    kNotWorkbook,  // a ZIP of another kind, `what` names it
    kXlsb,
    kNumbers,
    kDamaged,   // a workbook that cannot be read, `what` says why
    kTooLarge,  // ... or is too large to: `what` says where
    kNoSheet,   // no sheet that --sheet names: `what` lists them
  } refused = Refused::kNot;
  std::string what;
  std::string sheet;  // the workbook's sheet that was read
  std::string list;  // word TAB translation, one entry a line, LF line ends
  std::size_t entries = 0;
  bool copied = false;  // the export was in tarvoc's own form, copied as it is
  std::vector<ImportNote> notes;
  // A row was dropped for a fault or kept in doubt.
  bool anyDoubt() const;
};

// Reads `bytes`, a whole export, as `options` say and decides the rest from
// the bytes. Never fails part way: a row it cannot take is dropped with an
// error note, a row in doubt kept with a warning.
// A workbook (.xlsx, .ods, .fods) is read from its sheet that
// options.sheet names, or its first visible one.
Imported importExport(std::string_view bytes, const ImportOptions& options);

// Each visible sheet of the workbook `bytes` (isWorkbook) imported, in
// order, with no rows refused where it is empty; a single refused Imported
// where it cannot be read.
std::vector<Imported> importEverySheet(std::string_view bytes, const ImportOptions& options);

// True when `bytes` begin as a workbook that importExport reads as one.
bool isWorkbook(std::string_view bytes);

#endif  // TARVOC_EXPORT_IMPORT_H_
