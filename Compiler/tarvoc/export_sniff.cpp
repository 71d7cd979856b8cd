#include "export_sniff.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_set>

#include "export_cells.h"
#include "text_fields.h"

char DelimiterCounts::delimiter() const {
  const bool semicolons = withSemicolon > withComma;
  const bool separated = semicolons ? most(noTabAtSemicolons, lines) && most(withSemicolon, lines)
                                    : most(noTabAtCommas, lines) && most(withComma, lines);
  return !separated ? '\t' : semicolons ? ';' : ',';
}

FilledCells filledCellsOf(const RowReader& rows, const Row& row) {
  FilledCells cells;
  for (std::size_t c = 0; c < row.cellCount; ++c) cells.add(!rows.cell(row, c).empty());
  return cells;
}

char sniffDelimiter(const std::vector<std::string_view>& lines, const ImportOptions& options) {
  if (options.delimiter != '\0') return options.delimiter;
  const auto holds = [&](char c) {
    return std::any_of(lines.begin(), lines.end(), [c](std::string_view line) { return line.find(c) != line.npos; });
  };
  const bool commas = holds(',');
  const bool semicolons = holds(';');
  if (!commas && !semicolons) return '\t';
  DelimiterJudge judge(false, true, commas, semicolons);
  for (std::size_t i = 0; i < lines.size(); ++i) judge.feed(lines[i], i + 1, !trimBlanks(lines[i]).empty());
  judge.finish();
  return judge.counts().delimiter();
}

namespace {

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// The quote of the export's cells: '\'' where a reading with it finds
// quoted cells on two rows at least and more than it finds unclosed, and no
// cell as the lines stand opens with '"'.
char quoteOf(std::string_view text, const std::vector<std::string_view>& lines, char delimiter) {
  if (text.find('\'') == std::string_view::npos) return '"';
  bool singleOpens = false;
  for (const std::string_view line : lines) {
    for (std::size_t start = 0; start <= line.size();) {
      const std::size_t end = std::min(line.find(delimiter, start), line.size());
      const std::string_view cell = trimBlanks(line.substr(start, end - start));
      if (!cell.empty() && cell.front() == '"') return '"';
      singleOpens = singleOpens || (!cell.empty() && cell.front() == '\'');
      start = end + 1;
    }
  }
  if (!singleOpens) return '"';
  RowReader rows(Dialect{delimiter, '\'', '\0'}, RowReader::kCells, true);
  for (std::size_t i = 0; i < lines.size(); ++i) rows.feed(lines[i], i + 1);
  rows.finish();
  std::size_t quoted = 0;
  std::size_t unclosed = 0;
  for (const Row& row : rows.rows()) {
    quoted += row.quoted;
    unclosed += row.unclosed;
  }
  return quoted >= 2 && quoted > unclosed ? '\'' : '"';
}

// How `text` escapes inside cells quoted with `quote`, judged at each quote:
// a backslash before it, or a quote doubled after text.
char escapeOf(std::string_view text, char delimiter, char quote) {
  const auto doubledAt = [&](std::size_t i) {
    // Two quotes with text before them, which is no escape itself.
    if (i < 2 || text[i - 1] != text[i]) return false;
    const char first = text[i - 2];
    return first != delimiter && !isLineEnd(first) && first != text[i] && first != '\\';
  };
  std::size_t escaped = 0;
  std::size_t doubled = 0;
  for (std::size_t i = text.find(quote, 1); i != std::string_view::npos; i = text.find(quote, i + 1)) {
    // A backslash escaped is no escape of the quote.
    std::size_t run = 0;
    while (run < i && text[i - 1 - run] == '\\') ++run;
    escaped += run % 2;
    doubled += doubledAt(i);
  }
  if (quote == '\'') {
    for (std::size_t i = text.find('"', 1); i != std::string_view::npos; i = text.find('"', i + 1)) {
      if (doubledAt(i)) return '"';
    }
  }
  return escaped > 0 && doubled == 0 ? '\\' : '\0';
}

std::size_t filledIn(const RowReader& rows, const Row& row) { return filledCellsOf(rows, row).count(); }

// A TAB-separated export already in tarvoc's own form: its rows do not
// show a sheet's width, or some are aligned by hand: more TABs than most
// rows, a gap, and no more filled cells. Not where an export shows itself:
// a quoted cell, a flashcard app's header line, column names first.
bool inOwnForm(const std::vector<std::string_view>& lines, const RowReader& rows) {
  std::size_t firstFilled = rows.size();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows.rows()[i];
    if (row.quoted) return false;
    const bool atStart = firstFilled == rows.size();
    if (appHeaderOf(trimBlanks(lines[row.line - 1]), atStart).kind != AppHeader::kNone) return false;
    if (atStart && filledIn(rows, row) != 0) firstFilled = i;
  }
  if (firstFilled < rows.size()) {
    const Row& first = rows.rows()[firstFilled];
    const std::string_view word = trimBlanks(getField("\t", 1, lines[first.line - 1]));
    const std::string_view translation = trimBlanks(getField("\t", 2, lines[first.line - 1]));
    if (isColumnName(word) && isColumnName(translation)) return false;
  }
  std::vector<std::size_t> tabs;
  std::vector<bool> gaps;
  std::vector<std::size_t> filled;
  for (const Row& row : rows.rows()) {
    if (row.cellCount == 1 && rows.cell(row, 0).empty()) continue;
    tabs.push_back(row.cellCount - 1);
    const FilledCells cells = filledCellsOf(rows, row);
    gaps.push_back(cells.gap());
    filled.push_back(cells.count());
  }
  const std::size_t usual = usualTabs(tabs, gaps, filled);
  if (usual == 0) return true;
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (tabs[i] > usual && gaps[i] && filled[i] <= usual + 1) return true;
  }
  return false;
}

// The rows that fill only their first cell at the sheet's start, before a
// blank row or the column names: its title ("Leçon 4 – à table !").
void findTitle(const RowReader& rows, ExportForm* form) {
  std::size_t first = 0;
  while (first < rows.size() && form->kinds[first] != RowKind::kEntry && form->kinds[first] != RowKind::kEmpty) ++first;
  std::size_t end = first;
  const auto titleLike = [&](std::size_t i) {
    const Row& row = rows.rows()[i];
    return form->kinds[i] == RowKind::kEntry && filledIn(rows, row) == 1 && !rows.cell(row, 0).empty();
  };
  while (end < rows.size() && titleLike(end)) ++end;
  if (end == first || end == rows.size()) return;
  const Row& next = rows.rows()[end];
  const bool names = isColumnName(rows.cell(next, 0)) && isColumnName(rows.cell(next, 1));
  if (form->kinds[end] != RowKind::kEmpty && !names) return;
  for (std::size_t i = first; i < end; ++i) form->kinds[i] = RowKind::kTitle;
}

// Rows that are no entries by their own look: empty ones, app header lines,
// unclosed quotes, comments. Sets which columns the app's header lines say
// it keeps, and where HTML is declared.
void classifyRows(const std::vector<std::string_view>& lines, const RowReader& rows, const ImportOptions& options,
                  ExportForm* form, std::vector<bool>* appColumns) {
  bool atStart = true;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows.rows()[i];
    RowKind& kind = form->kinds[i];
    if (filledIn(rows, row) == 0) {
      kind = RowKind::kEmpty;
      continue;
    }
    // A workbook has no lines, and no app writes its header lines there.
    const AppHeader header = lines.empty() ? AppHeader() : appHeaderOf(trimBlanks(lines[row.line - 1]), atStart);
    if (header.kind != AppHeader::kNone) {
      kind = header.kind == AppHeader::kKWordQuiz ? RowKind::kKWordQuiz : RowKind::kAppHeader;
      if (header.html && form->markup == ExportForm::kNoMarkup && !options.keepMarkup) {
        form->markup = ExportForm::kDeclared;
        form->markupLine = row.line;
      }
      if (header.column != 0) {
        if (appColumns->size() < header.column) appColumns->resize(header.column);
        (*appColumns)[header.column - 1] = true;
        form->notes.push_back({FormNote::kAppColumn, header.column, 0, header.holds});
      }
      continue;
    }
    atStart = false;
    if (row.unclosed) {
      kind = RowKind::kUnclosed;
    } else if (rows.cell(row, 0).substr(0, 1) == "#" && filledIn(rows, row) == 1 && !options.keepHash) {
      // A heading; a '#' before a word and its translation (#1, # de
      // téléphone) starts an entry.
      kind = RowKind::kComment;
    }
  }
}

// The numbers of cells that number a teacher's rows: "1.", "2)", "(3)",
// "Nr. 4" as "1", "2", "3", "4"; other cells as they are.
std::vector<std::string_view> numbersIn(const std::vector<std::string_view>& cells) {
  std::vector<std::string_view> numbers;
  for (std::string_view cell : cells) {
    for (const std::string_view prefix : {"Nr.", "No.", "Nr", "No", "#"}) {
      if (cell.substr(0, prefix.size()) == prefix) {
        cell = trimBlanks(cell.substr(prefix.size()));
        break;
      }
    }
    if (cell.size() > 2 && cell.front() == '(' && cell.back() == ')') cell = cell.substr(1, cell.size() - 2);
    if (!cell.empty() && (cell.back() == '.' || cell.back() == ')')) cell.remove_suffix(1);
    numbers.push_back(cell);
  }
  return numbers;
}

// True when column `c` labels the entry rows' units (U1, U1, U2, ...,
// Unit 3) in front of two filled columns: short labels with a digit, a few
// of them each on several rows.
bool labelsUnits(const RowReader& rows, const ExportForm& form, std::size_t c) {
  // Each label on three rows or more, on average.
  constexpr std::size_t kRowsPerLabel = 3;
  constexpr std::size_t kLabelBytes = 12;
  const auto entries =
      static_cast<std::size_t>(std::count(form.kinds.begin(), form.kinds.end(), RowKind::kEntry));
  // Looked up in a set, and given up once they are too many: each row's
  // own label (word1, word2, ...) must cost no more than the row.
  std::unordered_set<std::string_view> labels;
  std::size_t followed = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (form.kinds[i] != RowKind::kEntry) continue;
    const Row& row = rows.rows()[i];
    const std::string_view label = rows.cell(row, c);
    if (label.empty() || label.size() > kLabelBytes || label.find_first_of("0123456789") == std::string_view::npos) {
      return false;
    }
    followed += !rows.cell(row, c + 1).empty() && !rows.cell(row, c + 2).empty();
    labels.insert(label);
    if (labels.size() * kRowsPerLabel > entries) return false;
  }
  return entries != 0 && most(followed, entries);
}

// The word's and the translation's columns: the first two that are not the
// app's, an empty column (a sheet that starts in column B) or pandas' index.
// True when pandas' labels stand above its index.
bool chooseColumns(const RowReader& rows, const std::vector<bool>& appColumns, const ImportOptions& options,
                   ExportForm* form) {
  if (options.wordColumn != 0) {
    form->word = options.wordColumn - 1;
    form->translation = options.translationColumn - 1;
    form->notes.push_back({FormNote::kColumnsGiven, options.wordColumn, options.translationColumn});
    return false;
  }
  const auto isApp = [&](std::size_t c) { return c < appColumns.size() && appColumns[c]; };
  std::size_t first = 0;
  while (isApp(first)) ++first;
  std::vector<std::string_view> firstCells;
  std::size_t empty = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (form->kinds[i] != RowKind::kEntry) continue;
    const std::string_view c = rows.cell(rows.rows()[i], first);
    empty += c.empty();
    firstCells.push_back(c);
  }
  const std::size_t entries = firstCells.size();
  // pandas' index column has an empty cell above it, among column names.
  if (!firstCells.empty() && firstCells[0].empty()) firstCells.erase(firstCells.begin());
  bool labels = false;
  if (most(empty, entries)) {
    form->notes.push_back({FormNote::kEmptyColumn, first + 1});
    ++first;
  } else if (numbersRows(firstCells)) {
    form->notes.push_back({FormNote::kIndexColumn, first + 1});
    labels = firstCells.size() < entries;
    ++first;
  } else if (numbersRows(numbersIn(firstCells))) {
    form->notes.push_back({FormNote::kNumberColumn, first + 1});
    ++first;
  } else if (labelsUnits(rows, *form, first)) {
    form->notes.push_back({FormNote::kUnitColumn, first + 1});
    ++first;
  }
  while (isApp(first)) ++first;
  form->word = first;
  form->translation = first + 1;
  while (isApp(form->translation)) ++form->translation;
  return labels;
}

// `cell` is one word that starts with a capital: Vokabel, Lektion3, Слово.
bool isCapitalisedWord(std::string_view cell) {
  if (cell.empty() || cell.find(' ') != std::string_view::npos) return false;
  const auto b = static_cast<unsigned char>(cell[0]);
  if (b < 0x80) return b >= 'A' && b <= 'Z';
  // Latin-1's capitals, Greek's and Cyrillic's, as UTF-8.
  const unsigned c = cell.size() >= 2 ? ((b & 0x1f) << 6) | (static_cast<unsigned char>(cell[1]) & 0x3f) : 0;
  return (b & 0xe0) == 0xc0 && ((c >= 0xc0 && c <= 0xde && c != 0xd7) || (c >= 0x391 && c <= 0x3a9) ||
                                (c >= 0x400 && c <= 0x42f));
}

// Column names that no list holds (Vokabel / Bedeutung): both cells of the
// first entry row capitalised single words found nowhere below, where most
// rows below are not so. 0: no; 1: yes; 2: it looks so, but so do the rows.
int unknownNames(const RowReader& rows, std::size_t first, const ExportForm& form) {
  const Row& names = rows.rows()[first];
  const std::string_view word = rows.cell(names, form.word);
  const std::string_view translation = rows.cell(names, form.translation);
  if (!isCapitalisedWord(word) || !isCapitalisedWord(translation)) return 0;
  std::size_t below = 0;
  std::size_t alike = 0;
  for (std::size_t i = first + 1; i < rows.size(); ++i) {
    if (form.kinds[i] != RowKind::kEntry) continue;
    const Row& row = rows.rows()[i];
    if (rows.cell(row, form.word) == word || rows.cell(row, form.translation) == translation) return 0;
    ++below;
    alike += isCapitalisedWord(rows.cell(row, form.word)) && isCapitalisedWord(rows.cell(row, form.translation));
  }
  if (below < 2) return 0;
  return most(alike, below) ? 2 : 1;
}

// The first entry row's cells where both are column names, and the same
// names again where Miller starts a block; pandas' labels first.
void findColumnNames(const RowReader& rows, bool pandasLabels, const ImportOptions& options, ExportForm* form) {
  std::size_t first = 0;
  while (first < rows.size() && form->kinds[first] != RowKind::kEntry) ++first;
  if (first == rows.size() || options.header == ImportOptions::Header::kNo) return;
  if (options.header == ImportOptions::Header::kYes) {
    form->kinds[first] = RowKind::kColumnNames;
    return;
  }
  if (pandasLabels) {
    // Its labels are the column names, or pandas' own numbers; or, where
    // read_csv took the sheet's first entry for them, that entry.
    const Row& labels = rows.rows()[first];
    const std::string_view word = rows.cell(labels, form->word);
    const std::string_view translation = rows.cell(labels, form->translation);
    const auto named = [](std::string_view cell) {
      return isColumnName(cell) || (!cell.empty() && std::all_of(cell.begin(), cell.end(), [](char c) {
                                      return c >= '0' && c <= '9';
                                    }));
    };
    if (!(named(word) && named(translation)) && unknownNames(rows, first, *form) != 1) return;
    form->kinds[first] = RowKind::kColumnNames;
    while (first < rows.size() && form->kinds[first] != RowKind::kEntry) ++first;
    if (first == rows.size()) return;
  }
  const Row& names = rows.rows()[first];
  const std::string_view word = rows.cell(names, form->word);
  const std::string_view translation = rows.cell(names, form->translation);
  // R writes no name above its row names: its names are a cell short, one
  // column to the left.
  std::map<std::size_t, std::size_t> widths;
  for (std::size_t i = first; i < rows.size(); ++i) {
    if (form->kinds[i] == RowKind::kEntry) ++widths[rows.rows()[i].cellCount];
  }
  if (form->word > 0 && names.cellCount + 1 == mostCommon(widths) && isColumnName(rows.cell(names, form->word - 1)) &&
      isColumnName(rows.cell(names, form->translation - 1))) {
    form->kinds[first] = RowKind::kColumnNames;
    return;
  }
  if (!isColumnName(word) || !isColumnName(translation)) {
    const int unknown = unknownNames(rows, first, *form);
    if (unknown == 1) form->kinds[first] = RowKind::kColumnNames;
    if (unknown == 2) form->namesInDoubt = names.line;
    return;
  }
  for (std::size_t i = first; i < rows.size(); ++i) {
    const Row& row = rows.rows()[i];
    if (form->kinds[i] == RowKind::kEntry && rows.cell(row, form->word) == word &&
        rows.cell(row, form->translation) == translation) {
      form->kinds[i] = RowKind::kColumnNames;
    }
  }
}

// Rows that fill only the columns before the word, and the word with a
// '#' heading, as R's and pandas' row numbers stand before it: comments.
void findSkippedComments(const RowReader& rows, const ImportOptions& options, ExportForm* form) {
  if (options.keepHash || form->word == 0) return;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows.rows()[i];
    if (form->kinds[i] != RowKind::kEntry || rows.cell(row, form->word).substr(0, 1) != "#") continue;
    bool alone = true;
    for (std::size_t c = form->word + 1; c < row.cellCount; ++c) alone = alone && rows.cell(row, c).empty();
    if (alone) form->kinds[i] = RowKind::kComment;
  }
}

// Most entry rows' width, and their filled cells: a sheet writes the same
// on every row.
void findWidth(const RowReader& rows, ExportForm* form) {
  std::map<std::size_t, std::size_t> widths;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (form->kinds[i] == RowKind::kEntry) ++widths[rows.rows()[i].cellCount];
  }
  form->width = mostCommon(widths);
  std::map<std::size_t, std::size_t> fills;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows.rows()[i];
    if (form->kinds[i] == RowKind::kEntry && row.cellCount == form->width) ++fills[filledIn(rows, row)];
  }
  form->usualFilled = mostCommon(fills);
}

void findMarkup(const RowReader& rows, const ImportOptions& options, ExportForm* form) {
  if (options.keepMarkup || form->markup != ExportForm::kNoMarkup) return;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows.rows()[i];
    if (form->kinds[i] != RowKind::kEntry) continue;
    if (!markupIn(rows.cell(row, form->word)).empty() || !markupIn(rows.cell(row, form->translation)).empty()) {
      form->markup = ExportForm::kFound;
      form->markupLine = row.line;
      return;
    }
  }
}

// The separator between word and translation of a list typed by hand, as
// "word - translation": most lines with text hold no TAB and that one
// separator once, text on both sides; nullptr when none is so.
const char* typedSeparator(const std::vector<std::string_view>& lines) {
  static const char* const kSeparators[] = {" - ", " \xe2\x80\x93 ", " = "};  // hyphen, en dash, equals
  for (const char* separator : kSeparators) {
    const std::string_view sep = separator;
    std::size_t withText = 0;
    std::size_t split = 0;
    for (const std::string_view raw : lines) {
      const std::string_view line = trimBlanks(raw);
      if (line.empty()) continue;
      ++withText;
      const std::size_t at = line.find(sep);
      split += line.find('\t') == std::string_view::npos && at != std::string_view::npos && at > 0 &&
               at + sep.size() < line.size() && line.find(sep, at + 1) == std::string_view::npos;
    }
    if (most(split, withText)) return separator;
  }
  return nullptr;
}

// The rows' kinds and columns, their markup and width.
void sheetForm(const std::vector<std::string_view>& lines, const RowReader& rows, const ImportOptions& options,
               ExportForm* form) {
  form->kinds.assign(rows.size(), RowKind::kEntry);
  std::vector<bool> appColumns;
  classifyRows(lines, rows, options, form, &appColumns);
  findTitle(rows, form);
  const bool pandasLabels = chooseColumns(rows, appColumns, options, form);
  findColumnNames(rows, pandasLabels, options, form);
  findSkippedComments(rows, options, form);
  findMarkup(rows, options, form);
  findWidth(rows, form);
}

// The character column where a fixed-width text's second column starts, as
// SheetJS' prn pads its cells with spaces: on every line with text a space
// before it and text at it, padding of two spaces or more before it on most,
// and no TAB anywhere; 0 where the lines are no such text. Only the first
// line's starts of text after a space can be that column, and only its
// first kMaxTried: each is tried on every line, so the reading stays linear
// (a line of 500 words 10,000 times took 1.8 s with no bound, 0.21 s now).
std::size_t fixedWidthColumn(const std::vector<std::string_view>& lines) {
  constexpr std::size_t kMaxTried = 16;
  std::size_t withText = 0;
  std::string_view first;
  for (const std::string_view line : lines) {
    if (line.find('\t') != std::string_view::npos) return 0;
    if (trimBlanks(line).empty()) continue;
    if (withText++ == 0) first = line;
  }
  if (withText < 3) return 0;
  // A space is one byte: the byte before a column's is the code point before.
  const auto startsText = [](std::string_view line, std::size_t at) {
    return at < line.size() && line[at] != ' ' && line[at - 1] == ' ' && line[0] != ' ';
  };
  std::size_t tried = 0;
  std::size_t points = 0;
  for (std::size_t at = 0; at < first.size() && tried < kMaxTried; ++at) {
    if ((static_cast<unsigned char>(first[at]) & 0xc0) == 0x80) continue;
    const std::size_t column = points++;
    if (column < 2 || !startsText(first, at)) continue;
    ++tried;
    std::size_t padded = 0;
    bool fits = true;
    for (const std::string_view line : lines) {
      if (trimBlanks(line).empty()) continue;
      const std::size_t b = codePointAt(line, column);
      if (b < 2 || !startsText(line, b)) {
        fits = false;
        break;
      }
      padded += line[b - 2] == ' ';
    }
    if (fits) return most(padded, withText) ? column : 0;
  }
  return 0;
}

}  // namespace

char semicolonRows(const std::vector<std::string_view>& lines) {
  std::size_t withText = 0;
  std::size_t parts = 0;
  bool tabs = true;
  bool commas = true;
  for (const std::string_view line : lines) {
    if (trimBlanks(line).empty()) continue;
    ++withText;
    if (line.find('"') != std::string_view::npos) return '\0';
    for (std::size_t start = 0; start <= line.size();) {
      const std::size_t end = std::min(line.find(';', start), line.size());
      const std::string_view part = line.substr(start, end - start);
      start = end + 1;
      if (trimBlanks(part).empty()) continue;
      ++parts;
      tabs = tabs && std::count(part.begin(), part.end(), '\t') == 1;
      commas = commas && std::count(part.begin(), part.end(), ',') == 1;
      if (!tabs && !commas) return '\0';
    }
  }
  if (parts < 3 || parts < 2 * withText) return '\0';
  return tabs ? '\t' : commas ? ',' : '\0';
}

Dialect sniffDialect(std::string_view text, const std::vector<std::string_view>& lines, const ImportOptions& options) {
  Dialect dialect;
  dialect.delimiter = sniffDelimiter(lines, options);
  if (dialect.delimiter == '\t' && options.delimiter == '\0') {
    std::size_t filled = 0;
    std::size_t pipes = 0;
    std::size_t tabs = 0;
    for (const std::string_view line : lines) {
      if (trimBlanks(line).empty()) continue;
      ++filled;
      pipes += line.find('|') != std::string_view::npos;
      tabs += line.find('\t') != std::string_view::npos;
    }
    if (most(pipes, filled) && !most(tabs, filled)) dialect.delimiter = '|';
  }
  dialect.quote = quoteOf(text, lines, dialect.delimiter);
  dialect.escape = escapeOf(text, dialect.delimiter, dialect.quote);
  return dialect;
}

ExportForm sniffForm(std::string_view text, const std::vector<std::string_view>& lines, const RowReader& rows,
                     const Dialect& dialect, const ImportOptions& options) {
  ExportForm form;
  const char delimiter = dialect.delimiter;
  form.delimiter = delimiter;
  if (dialect.quote != '"') form.notes.push_back({FormNote::kQuoteChar, 0});
  if (dialect.escape != '\0') {
    form.notes.push_back({FormNote::kEscapeChar, 0, 0, dialect.escape == '"' ? "\"\"" : "\\\""});
  }
  if (delimiter == '\t' && options.wordColumn == 0) {
    form.column = fixedWidthColumn(lines);
    if (form.column != 0) {
      form.layout = ExportForm::kFixedWidth;
      return form;
    }
    form.separator = typedSeparator(lines);
  }
  if (form.separator != nullptr) {
    form.layout = ExportForm::kTyped;
    return form;
  }
  if (delimiter == '\t' && inOwnForm(lines, rows)) {
    form.layout = options.wordColumn != 0 ? ExportForm::kOwnFields : ExportForm::kOwnCopied;
    return form;
  }
  sheetForm(lines, rows, options, &form);
  if (!options.keepEscapes) {
    const Escapes escapes = escapesIn(text);
    form.escapes = escapes.any && !escapes.stray;
    if (form.escapes) form.notes.push_back({FormNote::kEscapes, 0});
  }
  form.quotesBreaks = std::any_of(rows.rows().begin(), rows.rows().end(), [](const Row& r) { return r.quotedBreak; });
  // An exporter that escapes a quote with a backslash escapes line breaks
  // and delimiters too, or quotes them: its rows are as the sheet's.
  form.exactRows = dialect.escape == '\\';
  return form;
}

ExportForm sniffSheet(const RowReader& rows, const ImportOptions& options) {
  ExportForm form;
  sheetForm({}, rows, options, &form);
  form.exactRows = true;
  return form;
}
