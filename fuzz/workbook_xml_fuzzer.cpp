// Arbitrary bytes as the XML of a workbook's part, chosen by the first byte:
// an .xlsx's sheet, shared strings, styles or workbook.xml, or an .ods's
// content.xml, in a ZIP that is otherwise whole. Opening the workbook and
// reading every sheet must not fail, and a sheet's rows keep their order.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "test_zip.h"
#include "workbook.h"

namespace {

const char kRel[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::vector<TestPart> xlsxParts() {
  return {
      {"[Content_Types].xml", "<Types/>", false},
      {"_rels/.rels", std::string("<Relationships><Relationship Id=\"r\" Type=\"") + kRel +
                          "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>", false},
      {"xl/workbook.xml", "<workbook><sheets><sheet name=\"S\" r:id=\"a\"/></sheets></workbook>", false},
      {"xl/_rels/workbook.xml.rels",
       std::string("<Relationships><Relationship Id=\"a\" Type=\"") + kRel +
           "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"b\" Type=\"" + kRel +
           "/sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"c\" Type=\"" + kRel +
           "/styles\" Target=\"styles.xml\"/></Relationships>", false},
      {"xl/worksheets/sheet1.xml",
       "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"1\"><v>45352</v></c></row>"
       "</sheetData></worksheet>", false},
      {"xl/sharedStrings.xml", "<sst><si><t>chat</t></si></sst>", false},
      {"xl/styles.xml", "<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>", false},
  };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string xml(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<TestPart> parts;
  const unsigned which = data[0] % 6;
  if (which == 5) {
    parts = {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", false},
             {"META-INF/manifest.xml", "<manifest/>", false},
             {"content.xml", xml, false}};
  } else {
    parts = xlsxParts();
    static const char* const kFuzzed[] = {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/styles.xml",
                                          "xl/workbook.xml", "xl/_rels/workbook.xml.rels"};
    for (TestPart& part : parts) {
      if (part.name == kFuzzed[which]) part.bytes = xml;
    }
  }
  const std::string bytes = zipOf(parts);
  WorkbookTrouble trouble;
  const auto book = openWorkbook(bytes, &trouble);
  if (book == nullptr) {
    if (trouble.ok()) std::abort();
    return 0;
  }
  for (std::size_t i = 0; i < book->sheets().size(); ++i) {
    RowReader rows('\t', RowReader::kCells);
    CellNotes notes;
    if (!book->read(i, &rows, &notes).ok()) continue;
    for (std::size_t r = 1; r < rows.size(); ++r) {
      if (rows.rows()[r].line <= rows.rows()[r - 1].line) std::abort();
    }
  }
  return 0;
}
