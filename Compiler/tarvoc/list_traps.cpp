#include "list_traps.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "export_cells.h"
#include "export_rows.h"
#include "export_sniff.h"
#include "export_text.h"
#include "list_format.h"
#include "text_fields.h"

namespace {

// The end of a finding that an export causes and tarvoc-import mends.
constexpr std::string_view kMends = " (tarvoc-import mends this)";

// `s` cut to 40 bytes, so that a finding quotes no more of a cell.
std::string_view cut(std::string_view s) { return s.substr(0, 40); }

void add(std::vector<Finding>* found, bool error, std::initializer_list<std::string_view> text) {
  std::string joined;
  for (const std::string_view piece : text) joined += piece;
  found->push_back({error, std::move(joined)});
}

void warning(std::vector<Finding>* found, std::initializer_list<std::string_view> text) { add(found, false, text); }
void error(std::vector<Finding>* found, std::initializer_list<std::string_view> text) { add(found, true, text); }


std::size_t quotesIn(std::string_view s) {
  return static_cast<std::size_t>(std::count(s.begin(), s.end(), '"'));
}

bool contains(std::string_view s, char c) { return s.find(c) != std::string_view::npos; }


}  // namespace

void Traps::see(std::string_view raw, std::string_view line, std::size_t number) {
  Line f{};
  f.number = number;
  const bool high = std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  f.encoding = !high ? Encoding::kAscii : isValidUtf8(line) ? Encoding::kUtf8 : Encoding::kOther;
  if (f.encoding == Encoding::kUtf8) {
    ++utf8Lines_;
    if (firstUtf8Line_ == 0) firstUtf8Line_ = number;
  } else if (f.encoding == Encoding::kOther) {
    ++otherLines_;
    if (firstOtherLine_ == 0) firstOtherLine_ = number;
  }
  const AppHeader header = appHeaderOf(line, lines_.size() == appHeaders_);
  f.appHeader = header.kind != AppHeader::kNone;
  f.kwordquizHeader = header.kind == AppHeader::kKWordQuiz;
  appHeaders_ += f.appHeader;
  // Only the first two columns are word and translation.
  if (header.column == 1 || header.column == 2) {
    f.appColumn = header.column;
    f.appColumnHolds = header.holds;
  }
  f.hashLine = line[0] == '#' && !f.appHeader;
  {
    const std::string_view word = trimBlanks(getField(kFieldDelimiters, 1, line));
    const std::string_view translation = trimBlanks(getField(kFieldDelimiters, 2, line));
    f.quotedCell = isQuotedCell(word) || isQuotedCell(translation);
    const TabShape shape = tabShapeOf(raw);
    f.tabs = static_cast<unsigned>(shape.tabs);
    f.innerGap = shape.innerGap;
    f.filledCells = static_cast<unsigned>(shape.filled);
    f.lastFilled = static_cast<unsigned>(shape.lastFilled);
    f.gapBeforeTranslation = !shape.afterGap.empty();
    if (!shape.afterGap.empty()) afterGap_.emplace(lines_.size(), shape.afterGap);
    for (const char c : f.encoding == Encoding::kOther ? line : std::string_view()) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte == 0x81 || byte == 0x8d || byte == 0x8f || byte == 0x90 || byte == 0x9d) notWindows1252_ = true;
    }
    // Only a number can count the rows.
    const bool number = !word.empty() && word.size() < 16 && word.find_first_not_of("0123456789") == std::string_view::npos;
    if (number) numbers_.emplace(lines_.size(), word);
    // Escapes only count where every backslash of the list is one.
    const Escapes escapes = escapesIn(line);
    strayBackslash_ = strayBackslash_ || escapes.stray;
    f.escape = escapes.lineBreakOrTab;
  }
  f.leadingTab = !raw.empty() && raw[0] == '\t';
  f.tabInside = contains(line, '\t');
  f.tabAfterText = contains(raw.substr(static_cast<std::size_t>(line.data() + line.size() - raw.data())), '\t');
  f.blankInside = std::any_of(line.begin(), line.end(), isBlank);
  f.comma = contains(line, ',');
  f.semicolon = contains(line, ';');
  f.inCell = openCell_;
  noteQuotesAndCrs(raw, line, &f);
  noteCell(raw, line, &f);
  lines_.push_back(f);
}

// Walks the line as a spreadsheet reads quoted cells: a quote that starts a
// field opens a cell, a doubled quote inside is a quote, a single one closes
// it. TABs outside cells separate fields; lone CRs inside them are text.
void Traps::noteQuotesAndCrs(std::string_view raw, std::string_view line, Line* f) const {
  const std::size_t textStart = static_cast<std::size_t>(line.data() - raw.data());
  // The end of the line's text, before which a CR is lone.
  const std::size_t textEnd = loneCrEnd(raw);
  bool inQuotes = openCell_;
  bool fieldStart = !openCell_;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (inQuotes) {
      if (c == '"') {
        if (i + 1 < raw.size() && raw[i + 1] == '"') {
          ++i;
        } else {
          inQuotes = false;
        }
      } else if (c == '\r' && i < textEnd) {
        f->crInCell = true;
      }
      continue;
    }
    if (c == '\t') {
      fieldStart = true;
      if (i >= textStart && i < textEnd) f->tabOutsideQuotes = true;
      continue;
    }
    if (c == '"' && fieldStart) inQuotes = true;
    if (c == '\r' && i < textEnd) f->loneCr = true;
    if (!isBlank(c)) fieldStart = false;
  }
}

// A cell that a spreadsheet quoted because it held a line break goes on
// over the lines until its quotes pair up; each line's quotes are counted
// once.
void Traps::noteCell(std::string_view raw, std::string_view line, Line* f) {
  if (openCell_) {
    cellQuotes_ += quotesIn(raw);
    if (cellQuotes_ % 2 == 0) {
      lines_[openCellLine_].cell = Cell::kOverLines;
      lines_[openCellLine_].cellEnd = f->number;
      openCell_ = false;
    }
    return;
  }
  const std::size_t lineEnd = static_cast<std::size_t>(raw.data() + raw.size() - line.data());
  unsigned field = 0;
  for (std::size_t start = 0; start < line.size();) {
    const std::size_t end = std::min(line.find('\t', start), line.size());
    const std::string_view text = line.substr(start, end - start);
    ++field;
    // Only a quote that starts a field opens a cell.
    if (text[0] == '"' && quotesIn(text) % 2 == 1) {
      f->cellField = field;
      const std::size_t toLineEnd = quotesIn(std::string_view(line.data() + start, lineEnd - start));
      if (toLineEnd % 2 == 1) {
        // Unclosed until a later line pairs the quotes up.
        f->cell = Cell::kUnclosed;
        openCell_ = true;
        openCellLine_ = lines_.size();
        cellQuotes_ = toLineEnd;
      } else {
        f->cell = Cell::kHoldsTab;
      }
      return;
    }
    start = end;
    while (start < line.size() && line[start] == '\t') ++start;
  }
}

void Traps::settle() {
  mostlyUtf8_ = utf8Lines_ >= otherLines_;
  escapes_ = !strayBackslash_;
  std::size_t quoted = 0;
  std::size_t entryLines = 0;
  std::vector<std::string_view> words;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].appHeader) continue;
    ++entryLines;
    quoted += lines_[i].quotedCell;
    const auto number = numbers_.find(i);
    words.push_back(number == numbers_.end() ? std::string_view() : std::string_view(number->second));
  }
  numbered_ = numbersRows(words);
  while (namesEntry_ < lines_.size() && (lines_[namesEntry_].hashLine || lines_[namesEntry_].appHeader)) ++namesEntry_;
  std::size_t entries = 0;
  std::size_t leadingTabs = 0;
  std::size_t noTab = 0;
  std::size_t commas = 0;
  std::size_t semicolons = 0;
  for (const Line& line : lines_) {
    if (line.appHeader) continue;
    ++entries;
    leadingTabs += line.leadingTab;
    noTab += !line.tabOutsideQuotes;
    commas += line.comma;
    semicolons += line.semicolon;
  }
  mostStartWithTab_ = leadingTabs * 2 > entries;
  // A "CSV" export: commas (or semicolons) where the TABs should be.
  semicolons_ = semicolons > commas;
  separated_ = noTab * 2 > entries && (semicolons_ ? semicolons : commas) * 2 > entries;
  // A CSV line's quotes are the separated list's finding.
  mostQuoted_ = !separated_ && quoted * 2 > entryLines;
  std::vector<std::size_t> tabs;
  std::vector<bool> gaps;
  std::vector<std::size_t> filled;
  for (const Line& line : lines_) {
    if (line.appHeader) continue;
    tabs.push_back(line.tabs);
    gaps.push_back(line.innerGap);
    filled.push_back(line.filledCells);
  }
  const auto rows = static_cast<std::size_t>(std::count_if(filled.begin(), filled.end(), [](std::size_t n) { return n >= 2; }));
  usualTabs_ = separated_ || rows < kSheetRows ? 0 : usualTabs(tabs, gaps, filled);
  std::map<std::size_t, std::size_t> fills;
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (tabs[i] == usualTabs_) ++fills[filled[i]];
  }
  usualFilled_ = mostCommon(fills);
}

std::vector<Finding> Traps::listFindings() const {
  std::vector<Finding> found;
  if (mostQuoted_) {
    error(&found, {"most lines' cells are in quotes, and tarvoc keeps the quotes: export without quoting, or use "
                   "tarvoc-import"});
  }
  if (otherLines_ > 0 && utf8Lines_ == 0 && !notWindows1252_) {
    warning(&found, {"the list is not UTF-8: the app receives its bytes as they are (read as Windows-1252 they are "
                     "letters)", kMends});
  }
  if (numbered_) {
    error(&found, {"the first column numbers the rows (0, 1, 2, \xe2\x80\xa6), as pandas writes its index: every "
                   "word is a number", kMends});
  }
  return found;
}

bool Traps::reportFirst(std::size_t i, std::vector<Finding>* found) const {
  const Line& line = lines_[i];
  if (line.kwordquizHeader) {
    error(found, {"a KWordQuiz or Parley header line: tarvoc compiles it as a word", kMends});
    return true;
  }
  if (line.appHeader) {
    error(found, {"a flashcard app's header line: tarvoc compiles it as a word", kMends});
    if (line.appColumn != 0) {
      error(found, {"column ", std::to_string(line.appColumn), " holds the app's ",
                                    line.appColumnHolds, ", so fields 1 and 2 are not word and translation", kMends});
    }
    return true;
  }
  if (line.hashLine) {
    warning(found, {"a line starting with '#' is an entry to tarvoc, not a comment", kMends});
  }
  return false;
}

void Traps::reportRest(std::size_t i, std::string_view word, std::string_view translation,
                       std::vector<Finding>* found) const {
  const Line& line = lines_[i];
  reportQuotes(line, word, translation, found);
  reportCell(line, found);
  reportCells(i, line, found);
  reportMarkup(word, translation, found);
  if (escapes_ && line.escape) reportEscapes(word, translation, found);
  reportLostLetters(word, translation, found);
  reportInvisibles(line, word, translation, found);
  reportTabs(line, translation, found);
  reportEncoding(line, found);
  reportListShape(i, line, word, translation, found);
  reportCr(line, found);
}

void Traps::reportQuotes(const Line& line, std::string_view word, std::string_view translation,
                         std::vector<Finding>* found) const {
  // A cell that opens or goes on here is the cell finding's; a list quoted
  // throughout has its one finding.
  if (line.inCell || line.cell != Cell::kNone || mostQuoted_) return;
  const bool quotedWord = isQuotedCell(word);
  const bool quotedTranslation = isQuotedCell(translation);
  if (!quotedWord && !quotedTranslation) return;
  // Only a cell that holds a quote shows why a spreadsheet quoted it.
  const auto holdsQuote = [](std::string_view cell, bool quoted) {
    return quoted && cell.substr(1, cell.size() - 2).find_first_of("\"\r\n") != std::string_view::npos;
  };
  const bool why = separated_ || holdsQuote(word, quotedWord) || holdsQuote(translation, quotedTranslation);
  warning(found, {quotedWord && quotedTranslation ? "the word and the translation are"
                                  : quotedWord                    ? "the word is"
                                                                  : "the translation is",
                  why ? " in quotes, as a spreadsheet writes a cell that holds a quote, TAB or line break: tarvoc keeps "
                        "them"
                      : " in quotes: tarvoc keeps them", kMends});
}

void Traps::reportCell(const Line& line, std::vector<Finding>* found) const {
  switch (line.cell) {
    case Cell::kNone:
      return;
    case Cell::kOverLines:
      error(found, {"a quoted cell starts here and ends on line ", std::to_string(line.cellEnd),
                                    ": its line breaks make it several entries", kMends});
      return;
    case Cell::kUnclosed:
      warning(found, {"a quote opens the ", line.cellField == 1 ? "word" : "translation",
                                      " and no line closes it"});
      return;
    case Cell::kHoldsTab:
      error(found, {"a quoted cell holds a TAB, so its halves become two fields", kMends});
      return;
  }
}

void Traps::reportMarkup(std::string_view word, std::string_view translation,
                         std::vector<Finding>* found) const {
  const std::string_view inWord = markupIn(word);
  const std::string_view markup = inWord.empty() ? markupIn(translation) : inWord;
  if (markup.empty()) return;
  warning(found, {"HTML markup in the ", inWord.empty() ? "translation" : "word", ": ", markup, kMends});
}

// A sheet writes the same number of TABs on every row: a row with fewer
// was split by a line break its exporter did not quote, one with more
// filled cells holds a TAB or was joined to the next.
void Traps::reportCells(std::size_t i, const Line& line, std::vector<Finding>* found) const {
  if (usualTabs_ == 0 || line.inCell || line.cell != Cell::kNone || line.hashLine) return;
  const std::string most = std::to_string(usualTabs_ + 1);
  const auto cells = [](std::size_t n) { return std::to_string(n) + (n == 1 ? " cell" : " cells"); };
  if (line.tabs == usualTabs_ && line.gapBeforeTranslation) {
    warning(found, {"an empty cell, so the next cell becomes the translation: '", cut(afterGap_.at(i)), "'", kMends});
  } else if (line.tabs < usualTabs_ && usualTabs_ >= 2 &&
             !(mostStartWithTab_ && !line.leadingTab && line.tabs + 1 == usualTabs_)) {
    // A row that lacks only column A's TAB has the TAB finding alone.
    warning(found, {"this line has ", cells(line.tabs + 1), " where most have ", most, ": a line break inside a cell?"});
  } else if (widenedRow(line.tabs + 1, line.filledCells, line.lastFilled, line.innerGap, usualTabs_ + 1, usualFilled_)) {
    // More filled cells than the width say how many the TAB made.
    const std::size_t shown = line.filledCells > usualTabs_ + 1 ? line.filledCells : line.tabs + 1;
    warning(found, {"this line has ", cells(shown), " where most have ", most, ": a TAB inside a cell, or two lines joined?"});
  }
}

void Traps::reportEscapes(std::string_view word, std::string_view translation,
                          std::vector<Finding>* found) const {
  for (const auto& [field, name] : {std::pair<std::string_view, const char*>(word, "word"),
                                    std::pair<std::string_view, const char*>(translation, "translation")}) {
    for (const auto& [escape, what] : {std::pair<const char*, const char*>("\\n", "a line break"),
                                       std::pair<const char*, const char*>("\\t", "a TAB")}) {
      if (field.find(escape) == std::string_view::npos) continue;
      warning(found, {"'", escape, "' in the ", name, ": an exporter's escape for ", what,
                      ", which tarvoc keeps as two characters", kMends});
      return;
    }
  }
}

void Traps::reportLostLetters(std::string_view word, std::string_view translation,
                              std::vector<Finding>* found) const {
  const std::string_view inWord = lostLetters(word);
  const std::string_view run = inWord.empty() ? lostLetters(translation) : inWord;
  if (run.empty()) return;
  warning(found, {"'", run, "' in the ", inWord.empty() ? "translation" : "word",
                                  ": was the list saved in a code page without its letters?"});
}

void Traps::reportInvisibles(const Line& line, std::string_view word, std::string_view translation,
                             std::vector<Finding>* found) const {
  std::string wordText;
  std::string translationText;
  if (line.encoding == Encoding::kOther) {
    wordText = asText(line, word);
    translationText = asText(line, translation);
    word = wordText;
    translation = translationText;
  }
  const struct {
    std::string_view field;
    const char* name;
    bool atEnd;
  } ends[] = {{word, "word", false}, {word, "word", true}, {translation, "translation", false},
              {translation, "translation", true}};
  for (const auto& end : ends) {
    const char* invisible = invisibleAt(end.field, end.atEnd);
    if (invisible == nullptr) continue;
    warning(found, {"the ", end.name, end.atEnd ? " ends" : " starts", " with an invisible ",
                                    invisible, ", which tarvoc keeps", kMends});
  }
}

void Traps::reportTabs(const Line& line, std::string_view translation, std::vector<Finding>* found) const {
  if (mostStartWithTab_) {
    if (!line.leadingTab) {
      warning(found, {"unlike most lines, this one does not start with a TAB, so its first "
                                      "cell becomes the word"});
    }
  } else if (line.leadingTab) {
    warning(found, {"the line starts with a TAB: its first cell is empty, so the next cell "
                                    "becomes the word"});
  }
  // In a list separated otherwise every line is so, and a cell over lines
  // breaks its lines anywhere: their own findings say it.
  if (separated_ || line.tabInside || line.inCell || line.cell != Cell::kNone) return;
  // A row that a line break split has its own finding.
  if (usualTabs_ >= 2 && line.tabs < usualTabs_ && !line.hashLine) return;
  // A sheet's row whose translation cell is empty still has its TAB.
  if (line.blankInside && !line.tabAfterText) {
    warning(found, {"no TAB inside this line, so all of it is the word"});
  } else if (translation.empty()) {
    warning(found, {"no translation"});
  }
}

void Traps::reportEncoding(const Line& line, std::vector<Finding>* found) const {
  // Whichever most lines beyond ASCII are, UTF-8 or not, is taken for the
  // list's encoding, and the others are the odd ones; a tie counts as UTF-8.
  const Encoding odd = mostlyUtf8_ ? Encoding::kOther : Encoding::kUtf8;
  const std::size_t firstOfMost = mostlyUtf8_ ? firstUtf8Line_ : firstOtherLine_;
  if (line.encoding == odd && firstOfMost != 0) {
    warning(found, {mostlyUtf8_ ? "not valid UTF-8, unlike line " : "UTF-8 text, unlike line ",
                                    std::to_string(firstOfMost)});
  }
}

// A list not in UTF-8 is read as Windows-1252, the code page that
// spreadsheets save in on Western systems.
std::string Traps::asText(const Line& line, std::string_view field) const {
  if (line.encoding != Encoding::kOther) return std::string(field);
  return fromCodePage(field, "windows-1252");
}

bool Traps::namesIn(const Line& line, std::string_view word, std::string_view translation) const {
  return isColumnName(asText(line, word)) && isColumnName(asText(line, translation));
}

void Traps::reportListShape(std::size_t i, const Line& line, std::string_view word,
                            std::string_view translation, std::vector<Finding>* found) const {
  if (i == namesEntry_ && i != 0 && namesIn(line, word, translation)) {
    warning(found, {"line ", std::to_string(line.number), " looks like column names, not an entry", kMends});
  }
  if (i != 0) return;
  if (separated_) {
    error(found, {"the list is ", semicolons_ ? "semicolon" : "comma", "-separated: most lines have a '",
                                  semicolons_ ? ";" : ",", "' and no TAB, so each whole line becomes a word", kMends});
  }
  if (namesIn(line, word, translation)) {
    warning(found, {"line ", std::to_string(line.number), " looks like column names, not an entry", kMends});
  }
}

void Traps::reportCr(const Line& line, std::vector<Finding>* found) const {
  // The reader cannot see a line end there, so tarvoc refuses the list.
  if (line.loneCr) error(found, {"a CR inside this line: tarvoc refuses the list"});
  if (line.crInCell) error(found, {"a quoted cell holds a CR: tarvoc refuses the list"});
}
