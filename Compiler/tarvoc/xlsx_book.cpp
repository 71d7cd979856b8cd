#include "xlsx_book.h"

#include <map>
#include <vector>

#include "cell_numbers.h"
#include "export_text.h"
#include "workbook_xml.h"
#include "zip_archive.h"

namespace {

bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of the escape _xHHHH_ at `at` in `text`, or -1.
long escapeAt(std::string_view text, std::size_t at) {
  if (text.size() - at < 7 || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_') return -1;
  long value = 0;
  for (std::size_t i = at + 2; i < at + 6; ++i) {
    const int digit = hexDigit(text[i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

// The part that a relationship's target names, from the folder of the part
// whose relationships they are: "worksheets/sheet1.xml" from "xl/", or
// "/xl/worksheets/sheet1.xml", or "../" upwards.
std::string resolved(std::string_view folder, std::string_view target) {
  std::string path = target.substr(0, 1) == "/" ? std::string(target.substr(1)) : std::string(folder) + std::string(target);
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    const std::string part = path.substr(start, slash - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = slash + 1;
  }
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : "/") + part;
  return joined;
}

std::string folderOf(std::string_view part) {
  const std::size_t slash = part.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash + 1));
}

// The relationships of `part`: each id's type and target part.
struct Relationship {
  std::string type;
  std::string target;
};

WorkbookTrouble readRelationships(const ZipArchive& zip, std::string_view part,
                                  std::map<std::string, Relationship>* out) {
  const std::string folder = folderOf(part);
  const std::string name = folder + "_rels/" + std::string(part.substr(folder.size())) + ".rels";
  if (!zip.has(name)) return {};
  XmlPart xml;
  const WorkbookTrouble read = readXmlPart(zip, name, &xml);
  if (!read.ok()) return read;
  for (const XmlNode* r = child(xml.root(), "Relationship"); r != nullptr; r = next(r, "Relationship")) {
    if (attribute(r, "TargetMode") == "External") continue;
    (*out)[std::string(attribute(r, "Id"))] = {std::string(attribute(r, "Type")),
                                               resolved(folder, attribute(r, "Target"))};
  }
  return {};
}

// The text of an element's data, as the parser decoded it.
void appendData(const XmlNode* node, std::string* out) {
  for (const XmlNode* c = firstChild(node); c != nullptr; c = nextSibling(c)) out->append(dataOf(c));
}

// A string item, <si> or <is>: its <t>, or its runs' <t>s; the phonetic
// runs (furigana) are no part of it.
std::string stringItem(const XmlNode* item) {
  std::string text;
  for (const XmlNode* c = firstElement(item); c != nullptr; c = nextElement(c)) {
    const std::string_view name = localName(c);
    if (name == "t") {
      appendData(c, &text);
    } else if (name == "r") {
      for (const XmlNode* t = child(c, "t"); t != nullptr; t = next(t, "t")) appendData(t, &text);
    }
  }
  return withoutXlsxEscapes(text);
}

// "B3" as column 1 and row 3; false where it is no cell reference.
bool cellReference(std::string_view ref, std::size_t* column, std::size_t* row) {
  std::size_t i = 0;
  std::size_t c = 0;
  while (i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z')) && i < 3) {
    c = c * 26 + static_cast<std::size_t>((ref[i] | 0x20) - 'a' + 1);
    ++i;
  }
  std::size_t r = 0;
  const std::size_t digits = i;
  while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9' && i - digits < 7) r = r * 10 + static_cast<std::size_t>(ref[i++] - '0');
  if (c == 0 || r == 0 || i != ref.size() || i == digits) return false;
  *column = c - 1;
  *row = r;
  return true;
}

std::string columnName(std::size_t column) {
  std::string name;
  for (std::size_t c = column + 1; c > 0; c = (c - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (c - 1) % 26));
  return name;
}

class XlsxBook : public SheetSource {
 public:
  explicit XlsxBook(std::string_view bytes) : zip_(bytes) {}

  WorkbookTrouble open() {
    std::map<std::string, Relationship> root;
    WorkbookTrouble trouble = readRelationships(zip_, "", &root);
    if (!trouble.ok()) return trouble;
    std::string workbook = "xl/workbook.xml";
    for (const auto& [id, r] : root) {
      if (endsWith(r.type, "/officeDocument")) workbook = r.target;
    }
    XmlPart xml;
    trouble = readXmlPart(zip_, workbook, &xml);
    if (!trouble.ok()) return trouble;
    std::map<std::string, Relationship> parts;
    trouble = readRelationships(zip_, workbook, &parts);
    if (!trouble.ok()) return trouble;
    if (const XmlNode* properties = child(xml.root(), "workbookPr")) {
      const std::string_view date1904 = attribute(properties, "date1904");
      epoch1904_ = date1904 == "1" || date1904 == "true";
    }
    const XmlNode* sheets = child(xml.root(), "sheets");
    for (const XmlNode* s = sheets ? child(sheets, "sheet") : nullptr; s != nullptr; s = next(s, "sheet")) {
      const auto part = parts.find(std::string(attribute(s, "id")));
      // A chart sheet holds no cells.
      if (part == parts.end() || !endsWith(part->second.type, "/worksheet")) continue;
      const std::string_view state = attribute(s, "state");
      sheets_.push_back({std::string(attribute(s, "name")), state == "hidden" || state == "veryHidden"});
      sheetParts_.push_back(part->second.target);
    }
    for (const auto& [id, r] : parts) {
      if (endsWith(r.type, "/sharedStrings")) trouble = readSharedStrings(r.target);
      if (!trouble.ok()) return trouble;
      if (endsWith(r.type, "/styles")) trouble = readStyles(r.target);
      if (!trouble.ok()) return trouble;
    }
    return {};
  }

  const std::vector<SheetInfo>& sheets() const override { return sheets_; }

  WorkbookTrouble read(std::size_t index, RowReader* rows, CellNotes* notes) const override {
    XmlPart xml;
    const WorkbookTrouble trouble = readXmlPart(zip_, sheetParts_[index], &xml);
    if (!trouble.ok()) return trouble;
    SheetRows out(rows);
    const XmlNode* data = child(xml.root(), "sheetData");
    for (const XmlNode* row = data ? child(data, "row") : nullptr; row != nullptr; row = next(row, "row")) {
      // Rows rise; one out of order goes after the last.
      const std::size_t rowNumber = std::max(countIn(attribute(row, "r"), out.nextRow()), out.nextRow());
      out.row(rowNumber);
      std::size_t column = 0;
      for (const XmlNode* c = child(row, "c"); c != nullptr; c = next(c, "c")) {
        std::size_t refColumn = column;
        std::size_t refRow = 0;
        if (cellReference(attribute(c, "r"), &refColumn, &refRow)) column = std::max(column, refColumn);
        const WorkbookTrouble cellTrouble = putCell(c, column, rowNumber, &out, notes);
        if (!cellTrouble.ok()) return cellTrouble;
        ++column;
      }
      out.endRow();
    }
    if (out.tooLarge()) return {WorkbookTrouble::kTooLarge, sheetParts_[index] + " holds too many cells"};
    return {};
  }

 private:
  WorkbookTrouble readSharedStrings(const std::string& part) {
    XmlPart xml;
    const WorkbookTrouble trouble = readXmlPart(zip_, part, &xml);
    if (!trouble.ok()) return trouble;
    for (const XmlNode* si = child(xml.root(), "si"); si != nullptr; si = next(si, "si")) {
      strings_.push_back(stringItem(si));
    }
    return {};
  }

  WorkbookTrouble readStyles(const std::string& part) {
    XmlPart xml;
    const WorkbookTrouble trouble = readXmlPart(zip_, part, &xml);
    if (!trouble.ok()) return trouble;
    std::map<unsigned, std::string> codes;
    if (const XmlNode* formats = child(xml.root(), "numFmts")) {
      for (const XmlNode* f = child(formats, "numFmt"); f != nullptr; f = next(f, "numFmt")) {
        codes[static_cast<unsigned>(countIn(attribute(f, "numFmtId"), 0))] = std::string(attribute(f, "formatCode"));
      }
    }
    if (const XmlNode* xfs = child(xml.root(), "cellXfs")) {
      for (const XmlNode* xf = child(xfs, "xf"); xf != nullptr; xf = next(xf, "xf")) {
        const unsigned id = static_cast<unsigned>(countIn(attribute(xf, "numFmtId"), 0));
        const auto code = codes.find(id);
        Style style;
        style.date = dateFormOf(id, code == codes.end() ? std::string_view() : std::string_view(code->second));
        // General, and the text format '@', show a number as General does.
        style.general = id == 0 || id == 49 || (code != codes.end() && (code->second == "General" || code->second == "@"));
        styles_.push_back(style);
      }
    }
    return {};
  }

  WorkbookTrouble putCell(const XmlNode* c, std::size_t column, std::size_t row, SheetRows* out,
                          CellNotes* notes) const {
    const std::string_view type = attribute(c, "t", "n");
    const XmlNode* v = child(c, "v");
    std::string value;
    if (v != nullptr) appendData(v, &value);
    if (type == "s") {
      const std::size_t index = countIn(value, strings_.size());
      if (index >= strings_.size()) {
        return {WorkbookTrouble::kDamaged, "cell " + columnName(column) + std::to_string(row) +
                                               " names a shared string that the workbook lacks"};
      }
      out->cell(column, strings_[index]);
    } else if (type == "inlineStr") {
      const XmlNode* is = child(c, "is");
      out->cell(column, is ? stringItem(is) : std::string());
    } else if (type == "str") {
      out->cell(column, withoutXlsxEscapes(value));
    } else if (type == "b") {
      out->cell(column, value.empty() ? "" : value == "0" ? "FALSE" : "TRUE");
    } else if (type == "e") {
      if (!value.empty()) notes->errors.push_back({row, columnName(column) + std::to_string(row), value});
    } else if (type == "d") {
      // ISO 8601 already; midnight is a date alone.
      if (endsWith(value, "T00:00:00") || endsWith(value, "T00:00:00Z")) value.resize(value.find('T'));
      out->cell(column, value);
    } else if (!value.empty()) {
      out->cell(column, number(value, countIn(attribute(c, "s"), 0), row, notes));
    }
    return {};
  }

  // A number cell's text, as its style `s` shows it where it can.
  std::string number(const std::string& value, std::size_t s, std::size_t row, CellNotes* notes) const {
    const Style style = s < styles_.size() ? styles_[s] : Style();
    std::string text;
    if (style.date.any() && isoDate(value, style.date, epoch1904_, &text)) {
      if (notes->dateRow == 0) {
        notes->dateRow = row;
        notes->firstDate = text;
      }
      return text;
    }
    if (!generalNumber(value, &text)) return value;
    if (!style.general && notes->generalRow == 0) {
      notes->generalRow = row;
      notes->firstGeneral = text;
    }
    return text;
  }

  struct Style {
    DateForm date;
    bool general = true;
  };

  ZipArchive zip_;
  std::vector<SheetInfo> sheets_;
  std::vector<std::string> sheetParts_;
  std::vector<std::string> strings_;
  std::vector<Style> styles_;
  bool epoch1904_ = false;
};

}  // namespace

std::string withoutXlsxEscapes(std::string_view text) {
  if (text.find("_x") == std::string_view::npos) return std::string(text);
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    long value = escapeAt(text, i);
    if (value < 0) {
      out.push_back(text[i++]);
      continue;
    }
    i += 7;
    // UTF-16 in escapes: a surrogate pair is one character.
    if (value >= 0xd800 && value < 0xdc00) {
      const long low = i < text.size() ? escapeAt(text, i) : -1;
      if (low >= 0xdc00 && low < 0xe000) {
        value = 0x10000 + ((value - 0xd800) << 10) + (low - 0xdc00);
        i += 7;
      }
    }
    if (value >= 0xd800 && value < 0xe000) value = 0xfffd;
    appendUtf8(static_cast<char32_t>(value), &out);
  }
  return out;
}

std::unique_ptr<SheetSource> openXlsx(std::string_view bytes, WorkbookTrouble* trouble) {
  auto book = std::make_unique<XlsxBook>(bytes);
  *trouble = book->open();
  if (!trouble->ok()) return nullptr;
  return book;
}
