#include "ods_book.h"

#include <set>
#include <vector>

#include "workbook_xml.h"
#include "zip_archive.h"

namespace {

std::size_t repeatOf(const XmlNode* node, std::string_view name) {
  const std::size_t value = countIn(attribute(node, name), 1);
  return value == 0 ? 1 : value;
}

// The text of a paragraph or span: its data, spaces, TABs and line breaks,
// and the text of its spans and links; notes and annotations are not
// what the cell shows.
void appendText(const XmlNode* node, std::string* out) {
  for (const XmlNode* c = firstChild(node); c != nullptr; c = nextSibling(c)) {
    if (!isElement(c)) {
      out->append(dataOf(c));
      continue;
    }
    const std::string_view name = localName(c);
    if (name == "s") {
      out->append(std::min<std::size_t>(repeatOf(c, "c"), 1024), ' ');
    } else if (name == "tab") {
      out->push_back('\t');
    } else if (name == "line-break") {
      out->push_back('\n');
    } else if (name != "annotation" && name != "note" && name != "ruby-text") {
      appendText(c, out);
    }
  }
}

// What a cell shows: its paragraphs, one line each; where it has none, its
// value.
std::string cellText(const XmlNode* cell) {
  std::string text;
  bool first = true;
  for (const XmlNode* c = firstElement(cell); c != nullptr; c = nextElement(c)) {
    const std::string_view name = localName(c);
    if (name != "p" && name != "h") continue;
    if (!first) text.push_back('\n');
    first = false;
    appendText(c, &text);
  }
  if (!first) return text;
  const std::string_view type = attribute(cell, "value-type");
  if (type == "string") return std::string(attribute(cell, "string-value"));
  if (type == "date") return std::string(attribute(cell, "date-value"));
  if (type == "time") return std::string(attribute(cell, "time-value"));
  if (type == "boolean") return attribute(cell, "boolean-value") == "true" ? "TRUE" : "FALSE";
  return std::string(attribute(cell, "value"));
}

class OdsBook : public SheetSource {
 public:
  explicit OdsBook(std::string_view bytes) : bytes_(bytes) {}

  WorkbookTrouble open(bool flat) {
    if (flat) {
      if (!xml_.parse(std::string(bytes_))) return xmlTrouble("the document", xml_);
    } else {
      const ZipArchive zip(bytes_);
      const WorkbookTrouble trouble = readXmlPart(zip, "content.xml", &xml_);
      if (!trouble.ok()) return trouble;
    }
    const XmlNode* body = child(xml_.root(), "body");
    const XmlNode* spreadsheet = body ? child(body, "spreadsheet") : nullptr;
    if (spreadsheet == nullptr) return {WorkbookTrouble::kDamaged, "it holds no spreadsheet"};
    const std::set<std::string_view> hidden = hiddenStyles();
    for (const XmlNode* t = child(spreadsheet, "table"); t != nullptr; t = next(t, "table")) {
      sheets_.push_back({std::string(attribute(t, "name")), hidden.count(attribute(t, "style-name")) != 0});
      tables_.push_back(t);
    }
    return {};
  }

  const std::vector<SheetInfo>& sheets() const override { return sheets_; }

  WorkbookTrouble read(std::size_t index, RowReader* rows, CellNotes*) const override {
    SheetRows out(rows);
    putRows(tables_[index], &out);
    if (out.tooLarge()) return {WorkbookTrouble::kTooLarge, "sheet '" + sheets_[index].name + "' holds too many cells"};
    return {};
  }

 private:
  // The table styles that hide their sheet.
  std::set<std::string_view> hiddenStyles() const {
    std::set<std::string_view> hidden;
    const XmlNode* styles = child(xml_.root(), "automatic-styles");
    for (const XmlNode* s = styles ? child(styles, "style") : nullptr; s != nullptr; s = next(s, "style")) {
      const XmlNode* properties = child(s, "table-properties");
      if (properties != nullptr && attribute(properties, "display") == "false") hidden.insert(attribute(s, "name"));
    }
    return hidden;
  }

  // The rows of `node`, a table or a group of its rows, in order.
  void putRows(const XmlNode* node, SheetRows* out) const {
    for (const XmlNode* r = firstElement(node); r != nullptr && !out->tooLarge(); r = nextElement(r)) {
      const std::string_view name = localName(r);
      if (name == "table-header-rows" || name == "table-row-group" || name == "table-rows") {
        putRows(r, out);
        continue;
      }
      if (name != "table-row") continue;
      out->row(out->nextRow());
      std::size_t column = 0;
      for (const XmlNode* c = firstElement(r); c != nullptr; c = nextElement(c)) {
        const std::string_view cellName = localName(c);
        if (cellName != "table-cell" && cellName != "covered-table-cell") continue;
        const std::size_t repeat = repeatOf(c, "number-columns-repeated");
        if (cellName == "table-cell") out->cell(column, cellText(c), repeat);
        column += repeat;
      }
      out->endRow(repeatOf(r, "number-rows-repeated"));
    }
  }

  std::string_view bytes_;
  XmlPart xml_;
  std::vector<SheetInfo> sheets_;
  std::vector<const XmlNode*> tables_;
};

}  // namespace

std::unique_ptr<SheetSource> openOds(std::string_view bytes, bool flat, WorkbookTrouble* trouble) {
  auto book = std::make_unique<OdsBook>(bytes);
  *trouble = book->open(flat);
  if (!trouble->ok()) return nullptr;
  return book;
}
