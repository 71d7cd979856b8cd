#include "export_import.h"

#include <algorithm>
#include <map>
#include <utility>

#include "export_form.h"
#include "list_format.h"
#include "text_fields.h"

bool Imported::anyDoubt() const {
  return std::any_of(notes.begin(), notes.end(), [](const ImportNote& n) { return n.kind != ImportNote::kChange; });
}

namespace {

std::string plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// CR line ends, as classic Mac tools write them, as LFs.
std::string withLfLineEnds(std::string text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) text[i] = '\n';
  }
  return text;
}

// The lines of `text` without their line ends.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t lf = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, lf - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = lf + 1;
  }
  return lines;
}

// Which delimiter the lines hold outside quoted cells, as the checker
// decides a list is comma- or semicolon-separated.
char delimiterOfLines(const std::vector<std::string_view>& lines) {
  std::size_t counted = 0, withoutTab = 0, commas = 0, semicolons = 0;
  bool inQuotes = false;
  for (const std::string_view line : lines) {
    if (trimBlanks(line).empty() && !inQuotes) continue;
    bool tab = false, comma = false, semicolon = false;
    for (const char c : line) {
      if (c == '"') inQuotes = !inQuotes;
      if (inQuotes) continue;
      tab = tab || c == '\t';
      comma = comma || c == ',';
      semicolon = semicolon || c == ';';
    }
    ++counted;
    withoutTab += !tab;
    commas += comma;
    semicolons += semicolon;
  }
  return delimiterOf(counted, withoutTab, commas, semicolons);
}

std::size_t filledIn(const Row& row) {
  return static_cast<std::size_t>(
      std::count_if(row.cells.begin(), row.cells.end(), [](const std::string& c) { return !c.empty(); }));
}

// The value counted most often; the smallest of a tie.
std::size_t mostCommon(const std::map<std::size_t, std::size_t>& counts) {
  std::size_t value = 0;
  std::size_t most = 0;
  for (const auto& [v, count] : counts) {
    if (count > most) {
      value = v;
      most = count;
    }
  }
  return value;
}

struct SheetRow {
  Row row;
  std::string_view firstLine;  // trimmed
};

// The rows of `text`, each with its first line.
std::vector<SheetRow> rowsOf(std::string_view text, char delimiter) {
  std::vector<SheetRow> rows;
  rows.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  std::size_t line = 1;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t lf = std::min(text.find('\n', pos), text.size());
    const std::string_view first = trimBlanks(text.substr(pos, lf - pos));
    SheetRow r{readRow(text, &pos, delimiter, line), first};
    line = r.row.lastLine + 1;
    rows.push_back(std::move(r));
  }
  return rows;
}

// True when a TAB-separated export is already in tarvoc's own form: its
// rows do not hold a sheet's even number of cells, or some are aligned by
// hand: more TABs than most rows, a gap, and no more filled cells.
bool inOwnForm(const std::vector<SheetRow>& rows) {
  std::vector<std::size_t> tabs;
  std::vector<bool> gaps;
  std::vector<std::size_t> filled;
  for (const SheetRow& r : rows) {
    const Row& row = r.row;
    if (row.cells.size() == 1 && row.cells[0].empty()) continue;
    tabs.push_back(row.cells.size() - 1);
    gaps.push_back(hasInnerGap(std::vector<std::string_view>(row.cells.begin(), row.cells.end())));
    filled.push_back(filledIn(row));
  }
  const std::size_t usual = usualTabs(tabs, gaps, filled);
  if (usual == 0) return true;
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (tabs[i] > usual && gaps[i] && filled[i] <= usual + 1) return true;
  }
  return false;
}

const char* delimiterName(char delimiter) {
  return delimiter == '\t' ? "TAB-separated" : delimiter == ',' ? "comma-separated" : "semicolon-separated";
}

class Importer {
 public:
  Importer(const ImportOptions& options, Imported* result) : options_(options), out_(result) {}

  void change(std::size_t line, std::string text) { out_->notes.push_back({line, ImportNote::kChange, std::move(text)}); }
  void warning(std::size_t line, std::string text) { out_->notes.push_back({line, ImportNote::kWarning, std::move(text)}); }
  void error(std::size_t line, std::string text) { out_->notes.push_back({line, ImportNote::kError, std::move(text)}); }

  void copyOwnForm(const std::vector<std::string_view>& lines) {
    for (const std::string_view line : lines) {
      out_->list.append(line);
      out_->list.push_back('\n');
      out_->entries += !trimBlanks(line).empty();
    }
  }

  // The --columns of a list in tarvoc's own form are its fields as tarvoc
  // reads them: a run of TABs is one, so hand-aligned columns stay whole.
  void takeOwnFormColumns(const std::vector<std::string_view>& lines) {
    change(0, "took field " + std::to_string(options_.wordColumn) + " as the word and field " +
                  std::to_string(options_.translationColumn) + " as the translation (--columns)");
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string_view line = trimBlanks(lines[i]);
      if (line.empty()) continue;
      const std::string_view rawWord = trimBlanks(getField(kFieldDelimiters, options_.wordColumn, line));
      const std::string_view rawTranslation = trimBlanks(getField(kFieldDelimiters, options_.translationColumn, line));
      std::string control;
      const std::string word = withoutControls(rawWord, &control);
      const std::string translation = withoutControls(rawTranslation, &control);
      if (!control.empty()) change(i + 1, "dropped the control character " + control + " from a cell");
      if (rawWord.find('\r') != std::string_view::npos || rawTranslation.find('\r') != std::string_view::npos) {
        change(i + 1, "a CR inside a field became a space");
      }
      if (word.empty()) {
        error(i + 1, "dropped: the word is empty" +
                         (translation.empty() ? std::string() : ", the translation '" + translation + "'"));
        continue;
      }
      out_->list.append(word);
      out_->list.push_back('\t');
      out_->list.append(translation);
      out_->list.push_back('\n');
      ++out_->entries;
    }
  }

  void readSheet(std::string_view text, char delimiter, std::vector<SheetRow> all);

 private:
  void chooseColumns(const std::vector<SheetRow*>& rows, const std::vector<bool>& appColumn);
  void write(const std::vector<SheetRow*>& rows, bool markup, bool escapes);

  const ImportOptions& options_;
  Imported* out_;
  std::size_t word_ = 0;  // 0-based columns
  std::size_t translation_ = 1;
  bool pandasLabels_ = false;
  std::string delimiterWord_;  // "TAB", "comma" or "semicolon"  // the first row holds pandas' column labels
};


void Importer::readSheet(std::string_view text, char delimiter, std::vector<SheetRow> all) {
  delimiterWord_ = delimiter == '\t' ? "TAB" : delimiter == ',' ? "comma" : "semicolon";
  std::vector<SheetRow*> data;
  std::vector<bool> appColumn;
  bool html = false;
  std::size_t htmlLine = 0;
  bool atStart = true;
  for (SheetRow& r : all) {
    const bool empty = std::all_of(r.row.cells.begin(), r.row.cells.end(), [](const std::string& c) { return c.empty(); });
    if (empty) continue;
    const AppHeader header = appHeaderOf(r.firstLine, atStart);
    if (header.kind != AppHeader::kNone) {
      change(r.row.line, header.kind == AppHeader::kKWordQuiz ? "skipped a KWordQuiz or Parley header line"
                                                              : "skipped a flashcard app's header line");
      if (header.html && !html) htmlLine = r.row.line;
      html = html || header.html;
      if (header.column != 0) {
        if (appColumn.size() < header.column) appColumn.resize(header.column);
        appColumn[header.column - 1] = true;
        change(0, std::string("skipped column ") + std::to_string(header.column) + ": the app's " + header.holds);
      }
      continue;
    }
    atStart = false;
    if (r.row.unclosed) {
      error(r.row.line, "dropped: a quote opens a cell and no quote closes it; the lines after it are read as rows");
      continue;
    }
    if (!r.row.cells[0].empty() && r.row.cells[0][0] == '#' && !options_.keepHash) {
      change(r.row.line, "skipped a line starting with '#', a comment (--keep-hash keeps it)");
      continue;
    }
    data.push_back(&r);
  }
  chooseColumns(data, appColumn);
  const auto cell = [](const SheetRow* r, std::size_t column) {
    return column < r->row.cells.size() ? std::string_view(r->row.cells[column]) : std::string_view();
  };
  if (pandasLabels_) {
    change(data[0]->row.line, "skipped the column names");
    data.erase(data.begin());
  }
  // Column names, and the same names again where Miller starts a block.
  if (!data.empty() && isColumnName(cell(data[0], word_)) && isColumnName(cell(data[0], translation_))) {
    const std::string word(cell(data[0], word_));
    const std::string translation(cell(data[0], translation_));
    std::vector<SheetRow*> entries;
    for (SheetRow* r : data) {
      if (cell(r, word_) == word && cell(r, translation_) == translation) {
        change(r->row.line, "skipped the column names");
      } else {
        entries.push_back(r);
      }
    }
    data = std::move(entries);
  }
  bool escapes = false;
  if (!options_.keepEscapes && onlyEscapes(text)) {
    escapes = true;
    change(0, "read \\n, \\t and \\r as a space and \\\\ as a backslash, as Miller and xlsx2csv write them "
              "(--keep-escapes keeps them)");
  }
  bool markup = false;
  if (!options_.keepMarkup) {
    std::size_t first = 0;
    for (const SheetRow* r : data) {
      if (!markupIn(cell(r, word_)).empty() || !markupIn(cell(r, translation_)).empty()) {
        first = r->row.line;
        break;
      }
    }
    markup = html || first != 0;
    if (markup) {
      change(html ? htmlLine : first, std::string(html ? "the export declares HTML: " : "HTML markup from here on: ") +
                        "<br> read as a space, tags and [sound:...] dropped, entities decoded (--keep-markup keeps "
                        "them)");
    }
  }
  write(data, markup, escapes);
}

void Importer::chooseColumns(const std::vector<SheetRow*>& rows, const std::vector<bool>& appColumn) {
  if (options_.wordColumn != 0) {
    word_ = options_.wordColumn - 1;
    translation_ = options_.translationColumn - 1;
    change(0, "took column " + std::to_string(options_.wordColumn) + " as the word and column " +
                  std::to_string(options_.translationColumn) + " as the translation (--columns)");
    return;
  }
  const auto isApp = [&](std::size_t c) { return c < appColumn.size() && appColumn[c]; };
  std::size_t first = 0;
  while (isApp(first)) ++first;
  std::vector<std::string_view> firstCells;
  std::size_t empty = 0;
  for (const SheetRow* r : rows) {
    const std::string_view c = first < r->row.cells.size() ? std::string_view(r->row.cells[first]) : std::string_view();
    empty += c.empty();
    firstCells.push_back(c);
  }
  // pandas' index column has an empty cell above it, among column names.
  if (!firstCells.empty() && firstCells[0].empty()) firstCells.erase(firstCells.begin());
  if (empty * 2 > rows.size()) {
    change(0, "skipped column " + std::to_string(first + 1) + ": it is empty on most rows");
    ++first;
  } else if (numbersRows(firstCells)) {
    change(0, "skipped column " + std::to_string(first + 1) + ": it numbers the rows, as pandas writes its index");
    // Above the index, pandas writes its column labels.
    pandasLabels_ = firstCells.size() < rows.size();
    ++first;
  }
  while (isApp(first)) ++first;
  word_ = first;
  translation_ = first + 1;
  while (isApp(translation_)) ++translation_;
}

void Importer::write(const std::vector<SheetRow*>& rows, bool markup, bool escapes) {
  // Most rows' number of cells: a sheet writes the same on every row.
  std::map<std::size_t, std::size_t> widths;
  for (const SheetRow* r : rows) ++widths[r->row.cells.size()];
  const std::size_t usual = mostCommon(widths);
  // ... and of filled cells among the rows of that width.
  std::map<std::size_t, std::size_t> fills;
  for (const SheetRow* r : rows) {
    if (r->row.cells.size() == usual) ++fills[filledIn(r->row)];
  }
  const std::size_t usualFilled = mostCommon(fills);
  std::size_t further = 0;
  std::size_t invisibles = 0;  // the first line with invisible spaces at a cell's end
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i]->row;
    const auto cellAt = [&row](std::size_t c) { return c < row.cells.size() ? row.cells[c] : std::string(); };
    std::string word = cellAt(word_);
    std::string translation = cellAt(translation_);
    const std::size_t filled = filledIn(row);
    const bool beyond = std::any_of(row.cells.begin() + static_cast<std::ptrdiff_t>(std::min(usual, row.cells.size())),
                                    row.cells.end(), [](const std::string& c) { return !c.empty(); });
    if (row.cells.size() < usual) {
      const std::string next = i + 1 < rows.size() ? " and line " + std::to_string(rows[i + 1]->row.line) : "";
      warning(row.line, plural(row.cells.size(), "cell", "cells") + " where most rows have " + std::to_string(usual) +
                            ": a line break inside a cell? This line" + next + " are kept as read");
    } else if (row.cells.size() > usual && (filled > usualFilled || beyond)) {
      warning(row.line, plural(row.cells.size(), "cell", "cells") + " where most rows have " + std::to_string(usual) +
                            ": a " + delimiterWord_ + " inside a cell, or two rows joined? Kept as read");
    }
    if (row.breakInCell || row.tabInCell) {
      change(row.line, std::string("a ") + (row.breakInCell ? "line break" : "TAB") + " inside a cell became a space" +
                           (row.lastLine != row.line ? " (the row ends on line " + std::to_string(row.lastLine) + ")" : ""));
    }
    if (escapes) {
      word = withoutEscapes(word);
      translation = withoutEscapes(translation);
    }
    if (markup) {
      word = withoutMarkup(word);
      translation = withoutMarkup(translation);
    }
    // No list line holds a line break or control: a cell's own, or one an
    // entity named.
    std::string control;
    word = withoutControls(word, &control);
    translation = withoutControls(translation, &control);
    if (!control.empty()) change(row.line, "dropped the control character " + control + " from a cell");
    // A spreadsheet shows them as the blanks they look like.
    const std::size_t sizes = word.size() + translation.size();
    word = std::string(withoutInvisibles(word));
    translation = std::string(withoutInvisibles(translation));
    if (word.size() + translation.size() != sizes && invisibles == 0) invisibles = row.line;
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      further += c != word_ && c != translation_ && c > std::min(word_, translation_) && !row.cells[c].empty();
    }
    if (word.empty() && translation.empty() &&
        std::all_of(row.cells.begin() + static_cast<std::ptrdiff_t>(std::min(word_, row.cells.size())), row.cells.end(),
                    [](const std::string& c) { return c.empty(); })) {
      continue;  // an empty row of the sheet, but for its number
    }
    if (word.empty()) {
      error(row.line, "dropped: the word is empty" +
                          (translation.empty() ? std::string() : ", the translation '" + translation + "'"));
      continue;
    }
    for (const auto& [text, name] : {std::pair<const std::string&, const char*>(word, "word"),
                                     std::pair<const std::string&, const char*>(translation, "translation")}) {
      const std::string_view lost = lostLetters(text);
      if (!lost.empty()) {
        warning(row.line, "kept '" + std::string(lost) + "' in the " + name +
                              ": the export's code page had no letter for it");
        break;
      }
    }
    out_->list += word;
    out_->list.push_back('\t');
    out_->list += translation;
    out_->list.push_back('\n');
    ++out_->entries;
  }
  if (further != 0) change(0, "dropped " + plural(further, "cell", "cells") + " of other columns");
  if (invisibles != 0) {
    change(invisibles, "dropped invisible spaces (such as U+00A0) at cells' ends, from here on");
  }
}

}  // namespace

Imported importExport(std::string_view bytes, const ImportOptions& options) {
  Imported result;
  Importer importer(options, &result);
  DecodedExport decoded = decodeExport(bytes, options.codePage);
  if (!decoded.ok) {
    result.ok = false;
    importer.error(0, "this system cannot read " + decoded.readAs);
    return result;
  }
  if (decoded.text.find('\0') != std::string::npos) {
    result.ok = false;
    importer.error(0, "not text (it holds a NUL byte): export the sheet as text");
    return result;
  }
  std::string text = std::move(decoded.text);
  const bool crLineEnds = hasCrLineEnds(text);
  if (crLineEnds) text = withLfLineEnds(std::move(text));
  const std::vector<std::string_view> lines = linesOf(text);
  const char delimiter = options.delimiter != '\0' ? options.delimiter : delimiterOfLines(lines);
  std::vector<SheetRow> rows = rowsOf(text, delimiter);
  const bool own = delimiter == '\t' && inOwnForm(rows);
  const bool copied = own && options.wordColumn == 0;
  importer.change(0, "read as " + decoded.readAs + ", " +
                         (copied ? std::string("tarvoc's own list form: copied as it is")
                          : own  ? std::string("tarvoc's own list form")
                                 : delimiterName(delimiter)) +
                         (crLineEnds ? ", lines ending in CR alone" : ""));
  if (copied) {
    importer.copyOwnForm(lines);
  } else if (own) {
    importer.takeOwnFormColumns(lines);
  } else {
    importer.readSheet(text, delimiter, std::move(rows));
  }
  // What the whole export was read as first, then line by line.
  std::stable_sort(result.notes.begin(), result.notes.end(),
                   [](const ImportNote& a, const ImportNote& b) { return a.line < b.line; });
  return result;
}
