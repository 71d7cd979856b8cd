#include "export_import.h"

#include <algorithm>
#include <utility>

#include "export_cells.h"
#include "export_rows.h"
#include "export_text.h"
#include "list_format.h"
#include "report.h"
#include "text_fields.h"
#include "workbook.h"
#include "word_table.h"

bool Imported::anyDoubt() const {
  return std::any_of(notes.begin(), notes.end(), [](const ImportNote& n) { return n.kind != ImportNote::kChange; });
}

namespace {

// The notes about the whole export, then those line by line: each kind
// comes in order as the pass makes it, so none needs sorting.
class Notes {
 public:
  std::vector<ImportNote> inOrder() {
    std::vector<ImportNote> all = std::move(whole_);
    all.insert(all.end(), lines_.begin(), lines_.end());
    return all;
  }
  void whole(ImportNote::Kind kind, std::string text) { whole_.push_back({0, kind, std::move(text)}); }
  void change(std::size_t line, std::string text) { lines_.push_back({line, ImportNote::kChange, std::move(text)}); }
  void warning(std::size_t line, std::string text) { lines_.push_back({line, ImportNote::kWarning, std::move(text)}); }
  void error(std::size_t line, std::string text) { lines_.push_back({line, ImportNote::kError, std::move(text)}); }
  // A note made elsewhere, of the whole export or of its line.
  void add(ImportNote note) { (note.line == 0 ? whole_ : lines_).push_back(std::move(note)); }

  // The notes every way of taking entries owes: a control dropped, a row
  // dropped for its empty word.
  void controlDropped(std::size_t line, const std::string& control) {
    if (!control.empty()) change(line, "dropped the control character " + control + " from a cell");
  }
  void emptyWord(std::size_t line, const std::string& translation) {
    error(line, "dropped: the word is empty" +
                    (translation.empty() ? std::string() : ", the translation '" + translation + "'"));
  }

 private:
  std::vector<ImportNote> whole_;
  std::vector<ImportNote> lines_;
};

const char* delimiterName(char delimiter) {
  switch (delimiter) {
    case '\t':
      return "TAB";
    case ',':
      return "comma";
    case ';':
      return "semicolon";
    default:
      return "pipe";
  }
}

std::string textOf(const FormNote& note) {
  const std::string column = std::to_string(note.column);
  switch (note.kind) {
    case FormNote::kAppColumn:
      return "skipped column " + column + ": the app's " + note.holds;
    case FormNote::kColumnsGiven:
      return "took column " + column + " as the word and column " + std::to_string(note.other) +
             " as the translation (--columns)";
    case FormNote::kEmptyColumn:
      return "skipped column " + column + ": it is empty on most rows";
    case FormNote::kIndexColumn:
      return "skipped column " + column + ": it numbers the rows, as pandas writes its index";
    case FormNote::kNumberColumn:
      return "skipped column " + column + ": it numbers the rows";
    case FormNote::kUnitColumn:
      return "skipped column " + column + ": it labels the rows' units or lessons";
    case FormNote::kQuoteChar:
      return "read ' as the quote around cells, as Ruby's and Perl's CSV may write it";
    case FormNote::kEscapeChar:
      return std::string("read ") + note.holds + " inside a quoted cell as a quote" +
             (note.holds[0] == '\\' ? ", as R, Python and Perl write backslash escapes" : ", as Perl writes it");
    case FormNote::kEscapes:
      return "read \\n, \\t and \\r as a space and \\\\ as a backslash, as Miller and xlsx2csv write them "
             "(--keep-escapes keeps them)";
  }
  return std::string();
}

// What tarvoc will refuse of the entries, said on their lines as they are
// taken, so that the teacher knows before compiling.
class TableWatch {
 public:
  void add(std::string_view word, std::string_view translation, std::size_t line, Notes* notes) {
    const TableLimits::Passed passed = limits_.add(word, translation);
    if (passed.longWord) {
      notes->warning(line, "the word is " + std::to_string(word.size()) + " bytes: tarvoc refuses a word over " +
                               std::to_string(kMaxWordBytes));
    }
    if (passed.table) {
      notes->warning(line, "the word table passes " + std::to_string(kMaxTableBytes) +
                               " bytes here: tarvoc refuses the list whole, so split it here (tarvoc-check names "
                               "each place)");
    }
  }

 private:
  TableLimits limits_;
};

// The lines that held bytes that were no character in the export's
// encoding, and what to say on each.
struct BadBytes {
  std::vector<bool> lines;
  std::string what;
};

void noteBadBytes(const BadBytes& bad, std::size_t line, Notes* notes) {
  if (line - 1 < bad.lines.size() && bad.lines[line - 1]) notes->warning(line, bad.what);
}

void appendEntry(std::string_view word, std::string_view translation, Imported* out) {
  out->list.append(word);
  out->list.push_back('\t');
  out->list.append(translation);
  out->list.push_back('\n');
  ++out->entries;
}

// A list in tarvoc's own form, its lines as they are.
void copyOwnForm(const std::vector<std::string_view>& lines, const BadBytes& badLines, Notes* notes,
                 Imported* out) {
  TableWatch watch;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    noteBadBytes(badLines, i + 1, notes);
    const std::string_view line = trimBlanks(lines[i]);
    out->list.append(lines[i]);
    out->list.push_back('\n');
    if (line.empty()) continue;
    ++out->entries;
    watch.add(trimBlanks(getField(kFieldDelimiters, 1, line)), trimBlanks(getField(kFieldDelimiters, 2, line)), i + 1,
              notes);
  }
  out->copied = true;
}

// The --columns of a list in tarvoc's own form are its fields as tarvoc
// reads them: a run of TABs is one, so hand-aligned columns stay whole.
void takeOwnFields(const std::vector<std::string_view>& lines, const BadBytes& badLines,
                   const ImportOptions& options, Notes* notes, Imported* out) {
  TableWatch watch;
  notes->whole(ImportNote::kChange, "took field " + std::to_string(options.wordColumn) + " as the word and field " +
                                        std::to_string(options.translationColumn) + " as the translation (--columns)");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    noteBadBytes(badLines, i + 1, notes);
    const std::string_view line = trimBlanks(lines[i]);
    if (line.empty()) continue;
    const std::string_view rawWord = trimBlanks(getField(kFieldDelimiters, options.wordColumn, line));
    const std::string_view rawTranslation = trimBlanks(getField(kFieldDelimiters, options.translationColumn, line));
    std::string control;
    const std::string word = withoutControls(rawWord, &control);
    const std::string translation = withoutControls(rawTranslation, &control);
    notes->controlDropped(i + 1, control);
    if (rawWord.find('\r') != std::string_view::npos || rawTranslation.find('\r') != std::string_view::npos) {
      notes->change(i + 1, "a CR inside a field became a space");
    }
    if (word.empty()) {
      notes->emptyWord(i + 1, translation);
      continue;
    }
    watch.add(word, translation, i + 1, notes);
    appendEntry(word, translation, out);
  }
}

// A list typed as "word - translation": each line split at the separator.
void takeTyped(const std::vector<std::string_view>& lines, const BadBytes& badLines, const char* separator,
               Notes* notes, Imported* out) {
  const std::string_view sep = separator;
  const std::string shown(trimBlanks(sep));
  notes->whole(ImportNote::kChange,
               "read '" + shown + "' as the TAB between word and translation, as a list typed by hand has it");
  TableWatch watch;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    noteBadBytes(badLines, i + 1, notes);
    const std::string_view line = trimBlanks(lines[i]);
    if (line.empty()) continue;
    const std::size_t at = std::min(line.find(sep), line.size());
    std::string control;
    const std::string word = withoutControls(line.substr(0, at), &control);
    const std::string translation =
        at == line.size() ? std::string() : withoutControls(line.substr(at + sep.size()), &control);
    notes->controlDropped(i + 1, control);
    if (word.empty()) {
      notes->emptyWord(i + 1, translation);
      continue;
    }
    if (at == line.size()) notes->warning(i + 1, "no '" + shown + "' in this line: all of it is the word");
    watch.add(word, translation, i + 1, notes);
    appendEntry(word, translation, out);
  }
}

// A fixed-width text: each line split at character `column`.
void takeFixedWidth(const std::vector<std::string_view>& lines, const BadBytes& badLines, std::size_t column,
                    Notes* notes, Imported* out) {
  notes->whole(ImportNote::kChange, "read the columns as the spaces align them, the translation from character " +
                                        std::to_string(column + 1) + " on, as SheetJS' prn writes them");
  TableWatch watch;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    noteBadBytes(badLines, i + 1, notes);
    if (trimBlanks(lines[i]).empty()) continue;
    const std::size_t at = codePointAt(lines[i], column);
    std::string control;
    const std::string word = withoutControls(trimBlanks(lines[i].substr(0, at)), &control);
    const std::string translation = withoutControls(trimBlanks(lines[i].substr(at)), &control);
    notes->controlDropped(i + 1, control);
    if (word.empty()) {
      notes->emptyWord(i + 1, translation);
      continue;
    }
    watch.add(word, translation, i + 1, notes);
    appendEntry(word, translation, out);
  }
}

// The one pass over a sheet's rows: each row's notes, and its entry.
class SheetWriter {
 public:
  // `codePage`: the export was read in a single-byte code page, the only
  // kind that writes a '?' for a letter it lacks.
  SheetWriter(const RowReader& rows, const ExportForm& form, bool codePage, const BadBytes& badLines,
              Notes* notes, Imported* out)
      : rows_(rows), form_(form), codePage_(codePage), badLines_(badLines), notes_(notes), out_(out) {}

  void write() {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const Row& row = rows_.rows()[i];
      for (std::size_t line = row.line; line <= row.lastLine; ++line) noteBadBytes(badLines_, line, notes_);
      switch (form_.kinds[i]) {
        case RowKind::kEmpty:
          continue;
        case RowKind::kAppHeader:
          notes_->change(row.line, "skipped a flashcard app's header line");
          break;
        case RowKind::kKWordQuiz:
          notes_->change(row.line, "skipped a KWordQuiz or Parley header line");
          break;
        case RowKind::kUnclosed:
          notes_->error(row.line,
                        "dropped: a quote opens a cell and no quote closes it; the lines after it are read as rows");
          break;
        case RowKind::kComment:
          notes_->change(row.line, "skipped a line starting with '#', a comment (--keep-hash keeps it)");
          break;
        case RowKind::kColumnNames:
          notes_->change(row.line, "skipped the column names");
          break;
        case RowKind::kTitle:
          notes_->change(row.line, "skipped the sheet's title: '" + std::string(reportCut(cell(row, 0))) + "'");
          break;
        case RowKind::kEntry:
          break;
      }
      if (form_.markup != ExportForm::kNoMarkup && row.line == form_.markupLine) {
        notes_->change(row.line, std::string(form_.markup == ExportForm::kDeclared ? "the export declares HTML: "
                                                                                    : "HTML markup from here on: ") +
                                     "<br> read as a space, tags and [sound:...] dropped, entities decoded "
                                     "(--keep-markup keeps them)");
      }
      if (row.line == form_.namesInDoubt) {
        notes_->change(row.line, "kept line " + std::to_string(row.line) + " as an entry: '" +
                                     std::string(reportCut(cell(row, form_.word))) + "' / '" +
                                     std::string(reportCut(cell(row, form_.translation))) +
                                     "' (column names? --header skips it)");
      }
      if (form_.kinds[i] == RowKind::kEntry) writeEntry(i, row);
    }
    if (further_ != 0) notes_->whole(ImportNote::kChange, "dropped " + counted(further_, "cell", "cells") + " of other columns");
  }

 private:
  std::string_view cell(const Row& row, std::size_t c) const { return rows_.cell(row, c); }

  // The line of the entry row after row i, for a warning that names it.
  std::string nextEntryLine(std::size_t i) const {
    for (std::size_t j = i + 1; j < rows_.size(); ++j) {
      if (form_.kinds[j] == RowKind::kEntry) return " and line " + std::to_string(rows_.rows()[j].line);
    }
    return std::string();
  }

  void noteWidth(std::size_t i, const Row& row) {
    if (form_.exactRows) return;
    const std::size_t width = form_.width;
    const FilledCells filled = filledCellsOf(rows_, row);
    const auto cells = [&] { return counted(row.cellCount, "cell", "cells") + " where most rows have " + std::to_string(width); };
    if (row.cellCount < width && !form_.quotesBreaks) {
      notes_->warning(row.line, cells() + ": a line break inside a cell? This line" + nextEntryLine(i) + " are kept as read");
    } else if (widenedRow(row.cellCount, filled.count(), filled.last(), filled.gap(), width, form_.usualFilled)) {
      const char* delimiter = delimiterName(form_.delimiter);
      notes_->warning(row.line, cells() + ": a " + delimiter + " inside a cell, or two rows joined? Kept as read");
    }
  }

  // `raw` as the list holds it: escapes and markup decoded where the form
  // says, controls and invisible spaces dropped.
  std::string cleaned(std::string_view raw, std::string* control, bool* invisibles) const {
    std::string decoded;
    if (form_.escapes || form_.markup != ExportForm::kNoMarkup) {
      decoded = raw;
      if (form_.escapes) decoded = withoutEscapes(decoded);
      if (form_.markup != ExportForm::kNoMarkup) decoded = withoutMarkup(decoded);
      raw = decoded;
    }
    // No list line holds a line break or control: a cell's own, or one an
    // entity named.
    std::string text = withoutControls(raw, control);
    // A spreadsheet shows them as the blanks they look like.
    const std::string_view visible = withoutInvisibles(text);
    if (visible.size() == text.size()) return text;
    *invisibles = true;
    return std::string(visible);
  }

  void writeEntry(std::size_t i, const Row& row) {
    noteWidth(i, row);
    if (row.breakInCell || row.tabInCell) {
      notes_->change(row.line, std::string("a ") + (row.breakInCell ? "line break" : "TAB") +
                                   " inside a cell became a space" +
                                   (row.lastLine != row.line ? " (the row ends on line " + std::to_string(row.lastLine) + ")"
                                                             : ""));
    }
    std::string control;
    bool invisibles = false;
    const std::string word = cleaned(cell(row, form_.word), &control, &invisibles);
    const std::string translation = cleaned(cell(row, form_.translation), &control, &invisibles);
    notes_->controlDropped(row.line, control);
    bool restEmpty = true;
    for (std::size_t c = 0; c < row.cellCount; ++c) {
      const bool filled = !cell(row, c).empty();
      further_ += c != form_.word && c != form_.translation && c > std::min(form_.word, form_.translation) && filled;
      restEmpty = restEmpty && (c < form_.word || !filled);
    }
    takeEntry(row, word, translation, restEmpty);
    if (invisibles && !invisiblesNoted_) {
      notes_->change(row.line, "dropped invisible spaces (such as U+00A0) at cells' ends, from here on");
      invisiblesNoted_ = true;
    }
  }

  void takeEntry(const Row& row, const std::string& word, const std::string& translation, bool restEmpty) {
    // An empty row of the sheet, but for its number.
    if (word.empty() && translation.empty() && restEmpty) return;
    if (word.empty()) {
      notes_->emptyWord(row.line, translation);
      return;
    }
    for (const auto& [text, name] : {std::pair<const std::string&, const char*>(word, "word"),
                                     std::pair<const std::string&, const char*>(translation, "translation")}) {
      if (!codePage_) break;
      const std::string_view lost = lostLetters(text, true);
      if (!lost.empty()) {
        notes_->warning(row.line, "kept '" + std::string(lost) + "' in the " + name +
                                      ": the export's code page had no letter for it");
        break;
      }
    }
    watch_.add(word, translation, row.line, notes_);
    appendEntry(word, translation, out_);
  }

  const RowReader& rows_;
  const ExportForm& form_;
  const bool codePage_;
  const BadBytes& badLines_;
  Notes* notes_;
  Imported* out_;
  TableWatch watch_;
  std::size_t further_ = 0;  // filled cells of other columns
  bool invisiblesNoted_ = false;
};

std::string formName(const ExportForm& form) {
  switch (form.layout) {
    case ExportForm::kOwnCopied:
      return "tarvoc's own list form: copied as it is";
    case ExportForm::kOwnFields:
      return "tarvoc's own list form";
    case ExportForm::kTyped:
      return "a list typed by hand";
    case ExportForm::kFixedWidth:
      return "fixed-width";
    case ExportForm::kSheet:
      break;
  }
  return std::string(delimiterName(form.delimiter)) + "-separated";
}

// The files that are no export by their first bytes.
Imported::Refused refusalOf(std::string_view bytes) {
  if (documentOf(bytes) == Document::kOle2) return Imported::Refused::kOldWorkbook;
  const std::string_view head = bytes.substr(0, LineReader::kBlockBytes);
  if (refusalAtOpen(head, head.size() == bytes.size()) == ListRefusal::kWordTable) return Imported::Refused::kWordTable;
  if (bytes.substr(0, 5) == "%PDF-") return Imported::Refused::kPdf;
  return Imported::Refused::kNot;
}

void importInto(std::string_view bytes, const ImportOptions& options, Notes* notes, Imported* result) {
  result->refused = refusalOf(bytes);
  if (result->refused != Imported::Refused::kNot) {
    result->ok = false;
    return;
  }
  const DecodedExport decoded = decodeExport(bytes, options.codePage);
  if (!decoded.ok) {
    result->ok = false;
    notes->whole(ImportNote::kError, "this system cannot read " + decoded.readAs);
    return;
  }
  std::string_view text = decoded.text();
  if (text.find('\0') != std::string_view::npos) {
    result->ok = false;
    notes->whole(ImportNote::kError, "not text (it holds a NUL byte): export the sheet as text");
    return;
  }
  if (trimBlanks(text).empty()) {
    result->ok = false;
    result->refused = Imported::Refused::kNoRows;
    return;
  }
  const LineEnds ends = lineEndsOf(text);
  const bool crLineEnds = ends == LineEnds::kCr;
  std::vector<std::string_view> lines = linesOf(text, ends);
  // Quizlet's rows joined with ';' become lines of their own.
  std::string split;
  const char rowSeparator = options.delimiter == '\0' ? semicolonRows(lines) : '\0';
  if (rowSeparator != '\0') {
    for (const std::string_view line : lines) {
      for (const char c : line) split.push_back(c == ';' ? '\n' : c);
      split.push_back('\n');
    }
    text = split;
    lines = linesOf(text, LineEnds::kLf);
  }
  const BadBytes badLines{badLinesOf(text, lines, decoded.replaced), decoded.replacedWhat};
  const Dialect dialect = sniffDialect(text, lines, options);
  RowReader rows(dialect, RowReader::kCells, true);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    rows.feed(lines[i], i + 1, true, ends == LineEnds::kCrLf && endsInLoneLf(lines[i], text));
  }
  rows.finish();
  const ExportForm form = sniffForm(text, lines, rows, dialect, options);
  notes->whole(ImportNote::kChange, "read as " + decoded.readAs + ", " + formName(form) +
                                       (crLineEnds ? ", lines ending in CR alone" : ""));
  if (rowSeparator != '\0') {
    notes->whole(ImportNote::kChange, "read ';' as the end of a row, as Quizlet writes it; the lines named are its "
                                      "rows");
  }
  if (decoded.cutShort) {
    notes->whole(ImportNote::kWarning, "the export is cut short: its last bytes are part of a character");
  }
  if (decoded.closeCodePage != nullptr) {
    notes->whole(ImportNote::kWarning, std::string(decoded.closeCodePage) +
                                           " reads it nearly as well: if its words look wrong, --encoding " +
                                           decoded.closeCodePage);
  }
  for (const FormNote& note : form.notes) notes->whole(ImportNote::kChange, textOf(note));
  switch (form.layout) {
    case ExportForm::kOwnCopied:
      copyOwnForm(lines, badLines, notes, result);
      break;
    case ExportForm::kOwnFields:
      takeOwnFields(lines, badLines, options, notes, result);
      break;
    case ExportForm::kTyped:
      takeTyped(lines, badLines, form.separator, notes, result);
      break;
    case ExportForm::kFixedWidth:
      takeFixedWidth(lines, badLines, form.column, notes, result);
      break;
    case ExportForm::kSheet:
      SheetWriter(rows, form, decoded.codePage, badLines, notes, result).write();
      break;
  }
}

Imported::Refused refusalOf(const WorkbookTrouble& trouble) {
  switch (trouble.kind) {
    case WorkbookTrouble::kNone:
      break;
    case WorkbookTrouble::kNotWorkbook:
      return Imported::Refused::kNotWorkbook;
    case WorkbookTrouble::kXlsb:
      return Imported::Refused::kXlsb;
    case WorkbookTrouble::kNumbers:
      return Imported::Refused::kNumbers;
    case WorkbookTrouble::kDamaged:
      return Imported::Refused::kDamaged;
    case WorkbookTrouble::kTooLarge:
      return Imported::Refused::kTooLarge;
  }
  return Imported::Refused::kNot;
}

void refuse(const WorkbookTrouble& trouble, Imported* result) {
  result->ok = false;
  result->refused = refusalOf(trouble);
  result->what = trouble.what;
}

std::string quoted(const std::string& name) { return "'" + name + "'"; }

// "read sheet 'Lesson 1' of 3: 'Lesson 2', 'Verbs' (--sheet NAME)", and
// the hidden sheets left out.
std::string sheetLine(const std::vector<SheetInfo>& sheets, std::size_t chosen, bool others) {
  std::vector<std::string> visible;
  std::vector<std::string> hidden;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    if (i == chosen) continue;
    (sheets[i].hidden ? hidden : visible).push_back(quoted(sheets[i].name));
  }
  std::string line = "read sheet " + quoted(sheets[chosen].name);
  if (visible.empty() && hidden.empty()) return line;
  line += " of " + std::to_string(visible.size() + 1);
  if (!others) return line;
  const auto joined = [](const std::vector<std::string>& names) {
    std::string all;
    for (const std::string& name : names) all += (all.empty() ? "" : ", ") + name;
    return all;
  };
  if (!visible.empty()) line += ": " + joined(visible) + " (--sheet NAME)";
  if (!hidden.empty()) line += "; hidden, so left out: " + joined(hidden);
  return line;
}

// The sheet that `wanted` names: by its name, then by its name in any
// case, then by its number from 1; sheets.size() for none.
std::size_t sheetNamed(const std::vector<SheetInfo>& sheets, const std::string& wanted) {
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    if (sheets[i].name == wanted) return i;
  }
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    if (equalsIgnoringCase(sheets[i].name, wanted)) return i;
  }
  std::size_t number = 0;
  for (const char c : wanted) {
    if (c < '0' || c > '9' || number > sheets.size()) return sheets.size();
    number = number * 10 + static_cast<std::size_t>(c - '0');
  }
  return number >= 1 && number <= sheets.size() ? number - 1 : sheets.size();
}

// Sheet `index` of `book`, through the steps an export's rows take.
void importSheet(const SheetSource& book, std::size_t index, const ImportOptions& options, bool others, Notes* notes,
                 Imported* result) {
  result->sheet = book.sheets()[index].name;
  RowReader rows('\t', RowReader::kCells);
  CellNotes cells;
  const WorkbookTrouble trouble = book.read(index, &rows, &cells);
  if (!trouble.ok()) {
    refuse(trouble, result);
    return;
  }
  if (rows.size() == 0) {
    result->ok = false;
    result->refused = Imported::Refused::kNoRows;
    return;
  }
  notes->whole(ImportNote::kChange, sheetLine(book.sheets(), index, others));
  const ExportForm form = sniffSheet(rows, options);
  for (const FormNote& note : form.notes) notes->whole(ImportNote::kChange, textOf(note));
  if (cells.dateRow != 0) {
    notes->whole(ImportNote::kChange, "wrote the dates as year-month-day, as " + cells.firstDate + " (row " +
                                          std::to_string(cells.dateRow) + ")");
  }
  if (cells.generalRow != 0) {
    notes->whole(ImportNote::kChange, "wrote the numbers as General shows them, as " + cells.firstGeneral + " (row " +
                                          std::to_string(cells.generalRow) + "), not in their cells' number formats");
  }
  const BadBytes noBadLines;
  Notes rowNotes;
  SheetWriter(rows, form, false, noBadLines, &rowNotes, result).write();
  // The cells' errors and the rows' notes in row order, each on its row.
  std::size_t error = 0;
  const auto noteErrorsTo = [&](std::size_t line) {
    for (; error < cells.errors.size() && cells.errors[error].row <= line; ++error) {
      const CellNotes::Error& e = cells.errors[error];
      notes->warning(e.row, "cell " + e.cell + " holds the error " + e.value + ": taken as empty");
    }
  };
  for (ImportNote& note : rowNotes.inOrder()) {
    if (note.line != 0) noteErrorsTo(note.line);
    notes->add(std::move(note));
  }
  noteErrorsTo(static_cast<std::size_t>(-1));
}

}  // namespace

bool isWorkbook(std::string_view bytes) { return documentOf(bytes) == Document::kZip || isFlatOds(bytes); }

Imported importExport(std::string_view bytes, const ImportOptions& options) {
  Imported result;
  Notes notes;
  if (!isWorkbook(bytes)) {
    importInto(bytes, options, &notes, &result);
  } else {
    WorkbookTrouble trouble;
    const std::unique_ptr<SheetSource> book = openWorkbook(bytes, &trouble);
    if (book == nullptr) {
      refuse(trouble, &result);
      return result;
    }
    const std::vector<SheetInfo>& sheets = book->sheets();
    std::size_t chosen = sheets.size();
    if (!options.sheet.empty()) {
      chosen = sheetNamed(sheets, options.sheet);
    } else {
      for (chosen = 0; chosen < sheets.size() && sheets[chosen].hidden;) ++chosen;
    }
    if (chosen == sheets.size()) {
      result.ok = false;
      result.refused = Imported::Refused::kNoSheet;
      for (const SheetInfo& sheet : sheets) result.what += (result.what.empty() ? "" : ", ") + quoted(sheet.name);
      return result;
    }
    importSheet(*book, chosen, options, true, &notes, &result);
  }
  result.notes = notes.inOrder();
  return result;
}

std::vector<Imported> importEverySheet(std::string_view bytes, const ImportOptions& options) {
  std::vector<Imported> all;
  WorkbookTrouble trouble;
  const std::unique_ptr<SheetSource> book = openWorkbook(bytes, &trouble);
  if (book == nullptr) {
    all.emplace_back();
    refuse(trouble, &all.back());
    return all;
  }
  for (std::size_t i = 0; i < book->sheets().size(); ++i) {
    if (book->sheets()[i].hidden) continue;
    Imported result;
    Notes notes;
    importSheet(*book, i, options, false, &notes, &result);
    result.notes = notes.inOrder();
    all.push_back(std::move(result));
  }
  return all;
}
