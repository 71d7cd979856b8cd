// An .xlsx workbook's sheets (ECMA-376, transitional and strict):
//
//   _rels/.rels                  the officeDocument: xl/workbook.xml
//   xl/workbook.xml              <sheets><sheet name state r:id/>...: the order
//   xl/_rels/workbook.xml.rels   each r:id's part, and the shared strings' and styles'
//   xl/sharedStrings.xml         <si> := <t> | (<r><rPr/>?<t/></r>)* , <rPh> not text
//   xl/styles.xml                <cellXfs><xf numFmtId/>; <numFmts><numFmt formatCode/>
//   xl/worksheets/sheetN.xml     <sheetData><row r><c r t s><v/>|<is/></c>...
//
// A cell's t: s (a shared string's index), inlineStr, str (a formula's
// cached text), b (1 or 0), e (an error), d (ISO date), n or none (a
// number, shown as its style's format shows it). Text escapes characters
// as _xHHHH_, and _x005F_ is an underscore.
#ifndef TARVOC_XLSX_BOOK_H_
#define TARVOC_XLSX_BOOK_H_

#include <memory>
#include <string>
#include <string_view>

#include "sheet_source.h"

// Opens the .xlsx held in `bytes`; nullptr with `trouble` set on failure.
std::unique_ptr<SheetSource> openXlsx(std::string_view bytes, WorkbookTrouble* trouble);

// `text` with its _xHHHH_ escapes decoded.
std::string withoutXlsxEscapes(std::string_view text);

#endif  // TARVOC_XLSX_BOOK_H_
