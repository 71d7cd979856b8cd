#include "workbook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_zip.h"
#include "workbook_xml.h"
#include "xlsx_book.h"

namespace {

const char kMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char kRel[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// An .xlsx of the worksheets `sheets` (name, its sheetData's rows), the
// shared strings `strings`.
std::string xlsxOf(const std::vector<std::pair<std::string, std::string>>& sheets,
                   const std::vector<std::string>& strings = {}, const std::string& states = "") {
  std::vector<TestPart> parts = {
      {"[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
      {"_rels/.rels",
       std::string("<Relationships><Relationship Id=\"r\" Type=\"") + kRel +
           "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"}};
  std::string list;
  std::string rels = std::string("<Relationships><Relationship Id=\"s\" Type=\"") + kRel +
                     "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    const char state = i < states.size() ? states[i] : 'v';
    list += "<sheet name=\"" + sheets[i].first + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"" +
            (state == 'h' ? " state=\"hidden\"" : "") + "/>";
    rels += std::string("<Relationship Id=\"rId") + n + "\" Type=\"" + kRel + "/worksheet\" Target=\"worksheets/sheet" + n +
            ".xml\"/>";
    parts.push_back({"xl/worksheets/sheet" + n + ".xml",
                     std::string("<worksheet xmlns=\"") + kMain + "\"><sheetData>" + sheets[i].second +
                         "</sheetData></worksheet>"});
  }
  parts.push_back({"xl/workbook.xml", std::string("<workbook xmlns=\"") + kMain + "\" xmlns:r=\"" + kRel +
                                          "\"><sheets>" + list + "</sheets></workbook>"});
  parts.push_back({"xl/_rels/workbook.xml.rels", rels + "</Relationships>"});
  std::string sst = std::string("<sst xmlns=\"") + kMain + "\">";
  for (const std::string& s : strings) sst += "<si>" + s + "</si>";
  parts.push_back({"xl/sharedStrings.xml", sst + "</sst>"});
  return zipOf(parts);
}

// An .ods whose spreadsheet body is `tables`.
std::string odsOf(const std::string& tables, const std::string& styles = "") {
  const std::string content =
      "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:table=\"t\" xmlns:text=\"x\" xmlns:style=\"s\"><office:automatic-styles>" + styles +
      "</office:automatic-styles><office:body><office:spreadsheet>" + tables +
      "</office:spreadsheet></office:body></office:document-content>";
  return zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", false},
                {"META-INF/manifest.xml", "<manifest/>"},
                {"content.xml", content}});
}

// Each row of sheet `index` as its number and its cells joined by '|'.
std::string rowsOf(const std::string& bytes, std::size_t index = 0) {
  WorkbookTrouble trouble;
  const auto book = openWorkbook(bytes, &trouble);
  if (book == nullptr) return "trouble: " + trouble.what;
  RowReader rows('\t', RowReader::kCells);
  CellNotes notes;
  trouble = book->read(index, &rows, &notes);
  if (!trouble.ok()) return "trouble: " + trouble.what;
  std::string out;
  for (const Row& row : rows.rows()) {
    out += std::to_string(row.line) + ":";
    for (std::size_t c = 0; c < row.cellCount; ++c) out += (c ? "|" : "") + std::string(rows.cell(row, c));
    out += "\n";
  }
  for (const CellNotes::Error& e : notes.errors) out += "error " + e.cell + " " + e.value + "\n";
  return out;
}

TEST(WorkbookTest, XlsxCells) {
  static const struct {
    const char* name;
    const char* rows;
    const char* read;
  } cases[] = {
      {"shared and inline strings",
       "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>cat</t></is></c></row>",
       "1:chat|cat\n"},
      {"sparse rows and cells: a run of empty rows is one",
       "<row r=\"2\"><c r=\"B2\" t=\"s\"><v>0</v></c></row><row r=\"5\"><c r=\"A5\" t=\"s\"><v>1</v></c></row>",
       "1:\n2:|chat\n3:\n5:le chien\n"},
      {"cells without values leave no cells, rows without r follow on",
       "<row><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"Z1\" s=\"1\"/></row><row><c t=\"s\"><v>1</v></c></row>",
       "1:chat\n2:le chien\n"},
      {"numbers, booleans, formulas' text, an error",
       "<row r=\"1\"><c r=\"A1\"><v>7.50</v></c><c r=\"B1\" t=\"b\"><v>0</v></c><c r=\"C1\" t=\"str\"><f>x</f>"
       "<v>a_x0009_b</v></c><c r=\"D1\" t=\"e\"><v>#N/A</v></c><c r=\"E1\" t=\"d\"><v>2024-03-01T00:00:00</v></c></row>",
       "1:7.5|FALSE|a b||2024-03-01\nerror D1 #N/A\n"},
      {"a shared string past the list", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>9</v></c></row>",
       "trouble: cell A1 names a shared string that the workbook lacks"},
      {"a row out of order goes after the last",
       "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>0</v></c></row><row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c></row>",
       "1:\n3:chat\n4:le chien\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.read, rowsOf(xlsxOf({{"S", c.rows}}, {"<t>chat</t>", "<r><t>le </t></r><r><rPr/><t>chien</t></r>"})))
        << c.name;
  }
}

TEST(WorkbookTest, XlsxEscapes) {
  static const struct {
    const char* stored;
    const char* text;
  } cases[] = {
      {"a_x000D__x000A_b", "a\r\nb"},     {"_x005F_x000D_", "_x000D_"},  {"_x0009_", "\t"},
      {"_xD83D__xDE00_", "\xf0\x9f\x98\x80"},  // a surrogate pair is one character
      {"_xD83D_", "\xef\xbf\xbd"},         {"_x00e9_", "\xc3\xa9"},     {"_x12_", "_x12_"},
      {"_xZZZZ_", "_xZZZZ_"},              {"plain_x", "plain_x"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, withoutXlsxEscapes(c.stored)) << c.stored;
}

TEST(WorkbookTest, SheetsInTheWorkbooksOrder) {
  WorkbookTrouble trouble;
  const std::string bytes = xlsxOf({{"Eins", ""}, {"Zwei", ""}, {"Drei", ""}}, {}, "vhv");
  const auto book = openWorkbook(bytes, &trouble);
  ASSERT_NE(nullptr, book) << trouble.what;
  ASSERT_EQ(3u, book->sheets().size());
  EXPECT_EQ("Eins", book->sheets()[0].name);
  EXPECT_TRUE(book->sheets()[1].hidden);
  EXPECT_FALSE(book->sheets()[2].hidden);
}

TEST(WorkbookTest, OdsCells) {
  static const struct {
    const char* name;
    const char* table;
    const char* read;
  } cases[] = {
      {"paragraphs, spans, spaces, TABs, line breaks",
       "<table:table-row><table:table-cell><text:p>le <text:span>chat</text:span></text:p></table:table-cell>"
       "<table:table-cell><text:p>a<text:s text:c=\"3\"/>b<text:tab/>c<text:line-break/>d</text:p><text:p>e</text:p>"
       "</table:table-cell></table:table-row>",
       "1:le chat|a   b c d e\n"},
      {"repeated cells and rows, a million empty ones at the end",
       "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell table:number-columns-repeated=\"2\">"
       "<text:p>x</text:p></table:table-cell></table:table-row><table:table-row table:number-rows-repeated=\"1048574\">"
       "<table:table-cell table:number-columns-repeated=\"1024\"/></table:table-row>",
       "1:x|x\n2:x|x\n"},
      {"covered cells are empty, annotations no text, values where no paragraph",
       "<table:table-row><table:covered-table-cell><text:p>hidden</text:p></table:covered-table-cell>"
       "<table:table-cell><office:annotation><text:p>note</text:p></office:annotation><text:p>seen</text:p>"
       "</table:table-cell><table:table-cell office:value-type=\"float\" office:value=\"3.5\"/></table:table-row>",
       "1:|seen|3.5\n"},
      {"rows in groups and header rows",
       "<table:table-header-rows><table:table-row><table:table-cell><text:p>Wort</text:p></table:table-cell>"
       "</table:table-row></table:table-header-rows><table:table-row-group><table:table-row><table:table-cell>"
       "<text:p>chat</text:p></table:table-cell></table:table-row></table:table-row-group>",
       "1:Wort\n2:chat\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.read, rowsOf(odsOf(std::string("<table:table table:name=\"S\">") + c.table + "</table:table>")))
        << c.name;
  }
}

TEST(WorkbookTest, OdsHiddenSheets) {
  WorkbookTrouble trouble;
  const std::string bytes =
      odsOf("<table:table table:name=\"A\" table:style-name=\"ta2\"/><table:table table:name=\"B\" "
            "table:style-name=\"ta1\"/>",
            "<style:style style:name=\"ta1\" style:family=\"table\"><style:table-properties table:display=\"true\"/>"
            "</style:style><style:style style:name=\"ta2\" style:family=\"table\"><style:table-properties "
            "table:display=\"false\"/></style:style>");
  const auto book = openWorkbook(bytes, &trouble);
  ASSERT_NE(nullptr, book) << trouble.what;
  EXPECT_TRUE(book->sheets()[0].hidden);
  EXPECT_FALSE(book->sheets()[1].hidden);
}

// What a ZIP is when it is no workbook this reads, and a workbook's damage.
TEST(WorkbookTest, WhatIsNoWorkbook) {
  static const struct {
    const char* name;
    std::string bytes;
    WorkbookTrouble::Kind kind;
    const char* what;
  } cases[] = {
      {"docx", zipOf({{"[Content_Types].xml", "<Types/>"}, {"_rels/.rels", "<Relationships/>"}, {"word/document.xml", "<w/>"}}),
       WorkbookTrouble::kNotWorkbook, "a Word document (.docx)"},
      {"odt", zipOf({{"mimetype", "application/vnd.oasis.opendocument.text", false}, {"content.xml", "<a/>"}}),
       WorkbookTrouble::kNotWorkbook, "a text document (.odt)"},
      {"xlsb", zipOf({{"[Content_Types].xml", "<Types/>"}, {"xl/workbook.bin", "x"}}), WorkbookTrouble::kXlsb, ""},
      {"numbers", zipOf({{"Index/Document.iwa", "x"}}), WorkbookTrouble::kNumbers, ""},
      {"zip", zipOf({{"words.txt", "chat\tcat\n"}}), WorkbookTrouble::kNotWorkbook, "a ZIP archive"},
      {"no workbook.xml", zipOf({{"[Content_Types].xml", "<Types/>"}, {"_rels/.rels", "<Relationships/>"}}),
       WorkbookTrouble::kDamaged, "xl/workbook.xml is missing"},
      {"ill-formed", odsOf("<table:table>"), WorkbookTrouble::kDamaged, nullptr},
  };
  for (const auto& c : cases) {
    WorkbookTrouble trouble;
    EXPECT_EQ(nullptr, openWorkbook(c.bytes, &trouble)) << c.name;
    EXPECT_EQ(c.kind, trouble.kind) << c.name;
    if (c.what != nullptr) {
      EXPECT_EQ(c.what, trouble.what) << c.name;
    }
  }
}

// A sheet's cells stay within their bound however its repeats multiply.
TEST(WorkbookTest, RepeatsPastTheBoundAreTooLarge) {
  const std::string bytes = odsOf(
      "<table:table table:name=\"S\"><table:table-row table:number-rows-repeated=\"1048576\"><table:table-cell "
      "table:number-columns-repeated=\"16384\"><text:p>x</text:p></table:table-cell></table:table-row></table:table>");
  EXPECT_EQ("trouble: sheet 'S' holds too many cells", rowsOf(bytes));
}

TEST(WorkbookXmlTest, BoundsAndDamage) {
  XmlPart xml;
  EXPECT_TRUE(xml.parse("<a x='1'><b>t&amp;&#233;</b></a>"));
  EXPECT_EQ("b", localName(child(xml.root(), "b")));
  std::string deep;
  for (std::size_t i = 0; i <= XmlPart::kMaxDepth; ++i) deep += "<a>";
  EXPECT_FALSE(xml.parse(deep));
  EXPECT_EQ("its elements nest over 512 deep", xml.what());
  // Self-closed elements and quoted '>' do not nest.
  std::string flat = "<a>";
  for (std::size_t i = 0; i < 2000; ++i) flat += "<b c='>'/>";
  EXPECT_TRUE(xml.parse(flat + "</a>"));
  EXPECT_FALSE(xml.parse("<a><b></a>"));
  EXPECT_FALSE(xml.tooLarge());
  EXPECT_FALSE(xml.parse(""));
}

}  // namespace
