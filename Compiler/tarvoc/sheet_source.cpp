#include "sheet_source.h"

#include <charconv>
#include <utility>

#include "workbook_xml.h"
#include "zip_archive.h"

void SheetRows::row(std::size_t number) {
  if (number > number_ + 1 && emptyRowStart_ == 0) emptyRowStart_ = number_ + 1;
  number_ = number;
  column_ = 0;
  cells_.clear();
}

void SheetRows::cell(std::size_t column, std::string_view text, std::size_t repeat) {
  if (column < column_) column = column_;
  column_ = column + repeat;
  if (text.empty() || tooLarge_) return;
  if (cellsPut_ + (column - cells_.size()) + repeat > kMaxCells) {
    tooLarge_ = true;
    return;
  }
  cellsPut_ += column - cells_.size() + repeat;
  cells_.resize(column);
  for (std::size_t i = 0; i < repeat; ++i) cells_.emplace_back(text);
}

void SheetRows::flushEmptyRows() {
  if (emptyRowStart_ == 0) return;
  rows_->endPutRow(emptyRowStart_);
  emptyRowStart_ = 0;
}

void SheetRows::endRow(std::size_t repeat) {
  if (repeat == 0) repeat = 1;
  if (cells_.empty() || tooLarge_) {
    if (emptyRowStart_ == 0) emptyRowStart_ = number_;
  } else if (cellsPut_ + cells_.size() * (repeat - 1) > kMaxCells) {
    tooLarge_ = true;
  } else {
    cellsPut_ += cells_.size() * (repeat - 1);
    flushEmptyRows();
    for (std::size_t r = 0; r < repeat; ++r) {
      for (const std::string& text : cells_) rows_->putCell(text);
      rows_->endPutRow(number_ + r);
    }
  }
  number_ += repeat - 1;
  column_ = 0;
  cells_.clear();
}

std::size_t countIn(std::string_view text, std::size_t fallback) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > 999999999) return fallback;
  return value;
}

WorkbookTrouble xmlTrouble(std::string_view name, const XmlPart& xml) {
  return {xml.tooLarge() ? WorkbookTrouble::kTooLarge : WorkbookTrouble::kDamaged,
          std::string(name) + ": " + xml.what()};
}

WorkbookTrouble readXmlPart(const ZipArchive& zip, std::string_view name, XmlPart* xml) {
  std::string text;
  const ZipTrouble read = zip.read(name, &text);
  if (!read.ok()) return {read.kind == ZipTrouble::kTooLarge ? WorkbookTrouble::kTooLarge : WorkbookTrouble::kDamaged, read.what};
  if (!xml->parse(std::move(text))) return xmlTrouble(name, *xml);
  return {};
}

