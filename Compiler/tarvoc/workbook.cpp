#include "workbook.h"

#include "ods_book.h"
#include "xlsx_book.h"
#include "zip_archive.h"

bool isFlatOds(std::string_view head) {
  // XML from its first byte (an .ods stored unpacked holds the same text).
  if (head.substr(0, 3) == "\xef\xbb\xbf") head.remove_prefix(3);
  if (head.substr(0, 1) != "<") return false;
  head = head.substr(0, 4096);
  return head.find("<office:document") != std::string_view::npos &&
         head.find("urn:oasis:names:tc:opendocument:xmlns:office:1.0") != std::string_view::npos;
}

namespace {

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// What a ZIP that is no workbook is, by its parts.
std::string zipKindOf(const ZipArchive& zip, const std::string& mimetype) {
  if (startsWith(mimetype, "application/vnd.oasis.opendocument.text")) return "a text document (.odt)";
  if (startsWith(mimetype, "application/vnd.oasis.opendocument.presentation")) return "a presentation (.odp)";
  if (startsWith(mimetype, "application/vnd.oasis.opendocument.")) return "an OpenDocument file of another kind";
  if (zip.has("word/document.xml")) return "a Word document (.docx)";
  if (zip.has("ppt/presentation.xml")) return "a PowerPoint presentation (.pptx)";
  return "a ZIP archive";
}

}  // namespace

std::unique_ptr<SheetSource> openWorkbook(std::string_view bytes, WorkbookTrouble* trouble) {
  *trouble = WorkbookTrouble();
  if (isFlatOds(bytes)) return openOds(bytes, true, trouble);
  const ZipArchive zip(bytes);
  if (!zip.trouble().ok()) {
    *trouble = {WorkbookTrouble::kDamaged, zip.trouble().what};
    return nullptr;
  }
  std::string mimetype;
  if (zip.has("mimetype") && zip.read("mimetype", &mimetype).ok()) {
    while (!mimetype.empty() && (mimetype.back() == '\n' || mimetype.back() == '\r' || mimetype.back() == ' ')) {
      mimetype.pop_back();
    }
  }
  if (startsWith(mimetype, "application/vnd.oasis.opendocument.spreadsheet") ||
      (mimetype.empty() && zip.has("content.xml") && zip.has("META-INF/manifest.xml"))) {
    return openOds(bytes, false, trouble);
  }
  if (zip.has("xl/workbook.bin")) {
    *trouble = {WorkbookTrouble::kXlsb, {}};
    return nullptr;
  }
  if (zip.has("[Content_Types].xml") && (zip.has("_rels/.rels") || zip.has("xl/workbook.xml"))) {
    if (zip.has("word/document.xml") || zip.has("ppt/presentation.xml")) {
      *trouble = {WorkbookTrouble::kNotWorkbook, zipKindOf(zip, mimetype)};
      return nullptr;
    }
    return openXlsx(bytes, trouble);
  }
  for (const std::string_view name : zip.names()) {
    if (startsWith(name, "Index/") || name == "Index.zip") {
      *trouble = {WorkbookTrouble::kNumbers, {}};
      return nullptr;
    }
  }
  *trouble = {WorkbookTrouble::kNotWorkbook, zipKindOf(zip, mimetype)};
  return nullptr;
}
