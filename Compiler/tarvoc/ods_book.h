// An OpenDocument spreadsheet's sheets (ODF 1.2), from content.xml in an
// .ods or from a flat .fods:
//
//   office:body/office:spreadsheet/table:table[@table:name @table:style-name]
//   table     := (table-row | table-header-rows | table-row-group | table-rows)*
//   table-row := (table-cell | covered-table-cell)*   @table:number-rows-repeated
//   cell      := text:p*    @table:number-columns-repeated @office:value-type
//   text:p    := (text | text:span | text:a | text:s[@text:c] | text:tab | text:line-break)*
//
// A sheet is hidden where its table style's table-properties say
// table:display="false". A cell's text is what it shows, its paragraphs
// one line each; a covered (merged) cell is empty.
#ifndef TARVOC_ODS_BOOK_H_
#define TARVOC_ODS_BOOK_H_

#include <memory>
#include <string_view>

#include "sheet_source.h"

// Opens the .ods (a ZIP) or, with `flat`, the .fods held in `bytes`;
// nullptr with `trouble` set on failure.
std::unique_ptr<SheetSource> openOds(std::string_view bytes, bool flat, WorkbookTrouble* trouble);

#endif  // TARVOC_ODS_BOOK_H_
