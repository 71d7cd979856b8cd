// A workbook read as sheets of rows: an .xlsx (xlsx_book), an .ods or a
// flat .fods (ods_book), each a SheetSource (sheet_source), so that all
// that follows the rows is the same for both.
#ifndef TARVOC_WORKBOOK_H_
#define TARVOC_WORKBOOK_H_

#include <memory>
#include <string_view>

#include "sheet_source.h"

// True when `head`, a file's first bytes, is a flat ODF document.
bool isFlatOds(std::string_view head);

// Opens `bytes`, a ZIP or a flat .fods held whole, which must outlive the
// result. On failure sets `trouble` and returns nullptr.
std::unique_ptr<SheetSource> openWorkbook(std::string_view bytes, WorkbookTrouble* trouble);

#endif  // TARVOC_WORKBOOK_H_
