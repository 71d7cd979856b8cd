#include "list_traps.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "export_cells.h"
#include "export_rows.h"
#include "export_sniff.h"
#include "export_text.h"
#include "list_format.h"
#include "report.h"
#include "text_fields.h"

namespace {

enum Severity : unsigned char { kError, kWarning, kUnshown };

// Every trap: its severity, its text with {} where each piece goes, and
// whether tarvoc-import mends it. In the order of Trap.
struct TrapInfo {
  Trap trap;
  Severity severity;
  std::string_view text;
  bool mended;
};
constexpr TrapInfo kTraps[] = {
    {Trap::kMostQuoted, kError,
     "most lines' cells are in quotes, and tarvoc keeps the quotes: export without quoting, or use tarvoc-import",
     false},
    {Trap::kNotUtf8, kWarning,
     "the list is not UTF-8: the app receives its bytes as they are (read as Windows-1252 they are letters)", true},
    {Trap::kNumbered, kError,
     "the first column numbers the rows (0, 1, 2, \xe2\x80\xa6), as pandas writes its index: every word is a number",
     true},
    {Trap::kKWordQuizHeader, kError, "a KWordQuiz or Parley header line: tarvoc compiles it as a word", true},
    {Trap::kAppHeader, kError, "a flashcard app's header line: tarvoc compiles it as a word", true},
    {Trap::kAppColumn, kError, "column {} holds the app's {}, so fields 1 and 2 are not word and translation", true},
    {Trap::kHashLine, kWarning, "a line starting with '#' is an entry to tarvoc, not a comment", true},
    {Trap::kQuotedWhy, kWarning,
     "{} in quotes, as a spreadsheet writes a cell that holds a quote, TAB or line break: tarvoc keeps them", true},
    {Trap::kQuoted, kWarning, "{} in quotes: tarvoc keeps them", true},
    {Trap::kInCell, kUnshown, "", false},
    {Trap::kCellOverLines, kError,
     "a quoted cell starts here and ends on line {}: its line breaks make it several entries", true},
    {Trap::kCellUnclosed, kWarning, "a quote opens the {} and no line closes it", false},
    {Trap::kCellHoldsTab, kError, "a quoted cell holds a TAB, so its halves become two fields", true},
    {Trap::kEmptyCellGap, kWarning, "an empty cell, so the next cell becomes the translation: '{}'", true},
    {Trap::kSplitRow, kWarning, "this line has {} where most have {}: a line break inside a cell?", false},
    {Trap::kWidenedRow, kWarning, "this line has {} where most have {}: a TAB inside a cell, or two lines joined?",
     false},
    {Trap::kMarkup, kWarning, "HTML markup in the {}: {}", true},
    {Trap::kEscape, kWarning, "'{}' in the {}: an exporter's escape for {}, which tarvoc keeps as two characters", true},
    {Trap::kLostLetters, kWarning, "'{}' in the {}: was the list saved in a code page without its letters?", false},
    {Trap::kInvisible, kWarning, "the {} {} with an invisible {}, which tarvoc keeps", true},
    {Trap::kNotLeadingTab, kWarning,
     "unlike most lines, this one does not start with a TAB, so its first cell becomes the word", false},
    {Trap::kLeadingTab, kWarning,
     "the line starts with a TAB: its first cell is empty, so the next cell becomes the word", false},
    {Trap::kNoTabInside, kWarning, "no TAB inside this line, so all of it is the word", false},
    {Trap::kNoTranslation, kWarning, "no translation", false},
    {Trap::kNotUtf8Line, kWarning, "not valid UTF-8, unlike line {}", false},
    {Trap::kUtf8Line, kWarning, "UTF-8 text, unlike line {}", false},
    {Trap::kColumnNames, kWarning, "line {} looks like column names, not an entry", true},
    {Trap::kSeparated, kError,
     "the list is {}-separated: most lines have a '{}' and no TAB, so each whole line becomes a word", true},
    {Trap::kLoneCr, kError, "a CR inside this line: tarvoc refuses the list", false},
    {Trap::kCrInCell, kError, "a quoted cell holds a CR: tarvoc refuses the list", false},
};

constexpr bool inTrapOrder() {
  for (std::size_t i = 0; i < sizeof kTraps / sizeof kTraps[0]; ++i) {
    if (static_cast<std::size_t>(kTraps[i].trap) != i) return false;
  }
  return true;
}
static_assert(inTrapOrder(), "kTraps lists every trap in the order of Trap");

constexpr std::uint64_t bit(Trap trap) { return std::uint64_t{1} << static_cast<unsigned>(trap); }
constexpr std::uint64_t kQuotes = bit(Trap::kQuotedWhy) | bit(Trap::kQuoted);
constexpr std::uint64_t kRowShape = bit(Trap::kEmptyCellGap) | bit(Trap::kSplitRow) | bit(Trap::kWidenedRow);
constexpr std::uint64_t kNoTab = bit(Trap::kNoTabInside) | bit(Trap::kNoTranslation);

// Where the cause is found on a line, or about the whole list, it names the
// cause of its effects there, which are not reported.
const struct {
  Trap cause;
  std::uint64_t effects;
} kStandsIn[] = {
    // A quoted cell over lines breaks its lines anywhere; one that holds a
    // TAB moves the cells after it.
    {Trap::kInCell, kQuotes | kRowShape | kNoTab},
    {Trap::kCellOverLines, kQuotes | kRowShape | kNoTab},
    {Trap::kCellUnclosed, kQuotes | kRowShape | kNoTab},
    {Trap::kCellHoldsTab, kQuotes | kRowShape | kNoTab},
    // A '#' line is no row of the sheet.
    {Trap::kHashLine, kRowShape},
    // A row that a line break split has lost its TABs.
    {Trap::kSplitRow, kNoTab},
    // The whole list's findings stand in for each line's.
    {Trap::kMostQuoted, kQuotes},
    {Trap::kSeparated, kRowShape | kNoTab},
};

std::uint64_t effectsOf(Trap cause) {
  std::uint64_t effects = 0;
  for (const auto& s : kStandsIn) {
    if (s.cause == cause) effects |= s.effects;
  }
  return effects;
}

constexpr std::string_view kMends = " (tarvoc-import mends this)";

// `trap`'s finding, its pieces in the places of its text's {}.
Finding findingOf(Trap trap, std::initializer_list<std::string_view> pieces) {
  const TrapInfo& info = kTraps[static_cast<std::size_t>(trap)];
  std::string text;
  const std::string_view format = info.text;
  text.reserve(format.size() + kMends.size());
  const std::string_view* piece = pieces.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format.compare(i, 2, "{}") == 0 && piece != pieces.end()) {
      text += *piece++;
      ++i;
    } else {
      text += format[i];
    }
  }
  if (info.mended) text += kMends;
  return {trap, info.severity == kError, std::move(text)};
}

void add(std::vector<Finding>* found, Trap trap, std::initializer_list<std::string_view> pieces = {}) {
  found->push_back(findingOf(trap, pieces));
}

bool contains(std::string_view s, char c) { return s.find(c) != std::string_view::npos; }


}  // namespace

bool mendedByImport(Trap trap) { return kTraps[static_cast<std::size_t>(trap)].mended; }

// The lines as the export reader reads them: at TABs for their quoted
// cells, and at commas and semicolons for the delimiter.
struct Traps::Reading {
  RowReader atTabs{'\t', RowReader::kFacts};
  DelimiterJudge judge{true, false};
  const std::vector<LineFacts>* facts = nullptr;  // of the reading at the list's delimiter
};

Traps::Traps() : reading_(new Reading) {}
Traps::~Traps() = default;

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
    // A byte Windows-1252 leaves undefined reads as U+FFFD.
    notWindows1252_ = notWindows1252_ || fromCodePage(line, "windows-1252").find("\xef\xbf\xbd") != std::string::npos;
  }
  const AppHeader header = appHeaderOf(line, lines_.size() == appHeaders_);
  f.appHeader = header.kind != AppHeader::kNone;
  f.kwordquizHeader = header.kind == AppHeader::kKWordQuiz;
  appHeaders_ += f.appHeader;
  // Only the first two columns are word and translation.
  if (header.column == 1 || header.column == 2) {
    f.appColumn = static_cast<unsigned char>(header.column);
    f.appColumnHolds = header.holds;
  }
  const TabShape shape = tabShapeOf(raw);
  // Only a heading is a comment to tarvoc-import: a '#' before a word and
  // its translation starts an entry.
  f.hashLine = line[0] == '#' && !f.appHeader && shape.filled == 1;
  const std::string_view word = trimBlanks(getField(kFieldDelimiters, 1, line));
  f.tabs = static_cast<unsigned>(shape.tabs);
  f.innerGap = shape.innerGap;
  f.filledCells = static_cast<unsigned>(shape.filled);
  f.lastFilled = static_cast<unsigned>(shape.lastFilled);
  f.gapBeforeTranslation = !shape.afterGap.empty();
  if (!shape.afterGap.empty()) afterGap_.emplace(lines_.size(), shape.afterGap);
  // Only a number can count the rows.
  const bool isNumber = !word.empty() && word.size() < 16 && word.find_first_not_of("0123456789") == std::string_view::npos;
  if (isNumber) numbers_.emplace(lines_.size(), word);
  // Escapes only count where every backslash of the list is one.
  const Escapes escapes = escapesIn(line);
  strayBackslash_ = strayBackslash_ || escapes.stray;
  f.escape = escapes.lineBreakOrTab;
  f.leadingTab = !raw.empty() && raw[0] == '\t';
  f.tabInside = contains(line, '\t');
  const std::string_view afterText = raw.substr(static_cast<std::size_t>(line.data() + line.size() - raw.data()));
  f.tabAfterText = contains(afterText, '\t');
  f.blankInside = std::any_of(line.begin(), line.end(), isBlank);
  // The CRs and blanks after the text are the line end's.
  const std::string_view text = raw.substr(0, loneCrEnd(raw));
  reading_->atTabs.feed(text, lines_.size());
  reading_->judge.feed(text, lines_.size(), !f.appHeader);
  lines_.push_back(f);
}

void Traps::settle() {
  reading_->atTabs.finish();
  reading_->judge.finish();
  mostlyUtf8_ = utf8Lines_ >= otherLines_;
  escapes_ = !strayBackslash_;
  delimiter_ = reading_->judge.counts().delimiter();
  // A separated list's cells are quoted as its delimiter reads them.
  reading_->facts =
      delimiter_ == '\t' ? &reading_->atTabs.lineFacts() : &reading_->judge.factsAt(delimiter_);
  const std::vector<LineFacts>& facts = *reading_->facts;
  std::size_t quoted = 0;
  std::size_t entryLines = 0;
  std::size_t leadingTabs = 0;
  std::vector<std::string_view> words;
  std::vector<std::size_t> tabs;
  std::vector<bool> gaps;
  std::vector<std::size_t> filled;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.appHeader) continue;
    ++entryLines;
    quoted += facts[i].wholeQuoted;
    leadingTabs += line.leadingTab;
    const auto number = numbers_.find(i);
    words.push_back(number == numbers_.end() ? std::string_view() : std::string_view(number->second));
    tabs.push_back(line.tabs);
    gaps.push_back(line.innerGap);
    filled.push_back(line.filledCells);
  }
  numbered_ = numbersRows(words);
  while (namesEntry_ < lines_.size() && (lines_[namesEntry_].hashLine || lines_[namesEntry_].appHeader)) ++namesEntry_;
  mostStartWithTab_ = most(leadingTabs, entryLines);
  // A separated list's quotes are its lines' own findings.
  mostQuoted_ = delimiter_ == '\t' && most(quoted, entryLines);
  const auto rows = static_cast<std::size_t>(std::count_if(filled.begin(), filled.end(), [](std::size_t n) { return n >= 2; }));
  usualTabs_ = rows < kSheetRows ? 0 : usualTabs(tabs, gaps, filled);
  std::map<std::size_t, std::size_t> fills;
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (tabs[i] == usualTabs_) ++fills[filled[i]];
  }
  usualFilled_ = mostCommon(fills);
}

std::vector<Finding> Traps::listFindings() const {
  std::vector<Finding> found;
  if (mostQuoted_) add(&found, Trap::kMostQuoted);
  if (otherLines_ > 0 && utf8Lines_ == 0 && !notWindows1252_) add(&found, Trap::kNotUtf8);
  if (numbered_) add(&found, Trap::kNumbered);
  return found;
}

bool Traps::kindFindings(std::size_t i, std::vector<Finding>* found) const {
  const Line& line = lines_[i];
  if (line.kwordquizHeader) {
    add(found, Trap::kKWordQuizHeader);
    return true;
  }
  if (line.hashLine) add(found, Trap::kHashLine);
  if (!line.appHeader) return false;
  add(found, Trap::kAppHeader);
  if (line.appColumn != 0) add(found, Trap::kAppColumn, {std::to_string(line.appColumn), line.appColumnHolds});
  return true;
}

void Traps::lineFindings(std::size_t i, std::string_view word, std::string_view translation,
                         std::vector<Finding>* found) const {
  std::vector<Finding> all = candidates(i, word, translation);
  // The whole list's findings are causes on every line.
  std::uint64_t effects = 0;
  if (lines_[i].hashLine) effects |= effectsOf(Trap::kHashLine);
  if (mostQuoted_) effects |= effectsOf(Trap::kMostQuoted);
  if (delimiter_ != '\t') effects |= effectsOf(Trap::kSeparated);
  for (const Finding& f : all) effects |= effectsOf(f.trap);
  for (Finding& f : all) {
    if ((effects & bit(f.trap)) == 0 && kTraps[static_cast<std::size_t>(f.trap)].severity != kUnshown) {
      found->push_back(std::move(f));
    }
  }
}

// Every finding entry i may draw, in the order they are written; those
// that another names the cause of are taken out after.
std::vector<Finding> Traps::candidates(std::size_t i, std::string_view word, std::string_view translation) const {
  const Line& line = lines_[i];
  const LineFacts& facts = (*reading_->facts)[i];
  std::vector<Finding> found;
  const bool quotedWord = isQuotedCell(word);
  const bool quotedTranslation = isQuotedCell(translation);
  if (quotedWord || quotedTranslation) {
    // Only a cell that holds a quote shows why a spreadsheet quoted it.
    const bool why = delimiter_ != '\t' || holdsQuotedText(word) || holdsQuotedText(translation);
    const char* which = quotedWord && quotedTranslation ? "the word and the translation are"
                        : quotedWord                    ? "the word is"
                                                        : "the translation is";
    add(&found, why ? Trap::kQuotedWhy : Trap::kQuoted, {which});
  }
  if (facts.inCell) add(&found, Trap::kInCell);
  switch (facts.cell) {
    case LineFacts::kNone:
      break;
    case LineFacts::kOverLines:
      add(&found, Trap::kCellOverLines, {std::to_string(lines_[facts.cellEnd].number)});
      break;
    case LineFacts::kUnclosed:
      add(&found, Trap::kCellUnclosed, {facts.cellIndex == 1 ? "word" : "translation"});
      break;
    case LineFacts::kHoldsTab:
      add(&found, Trap::kCellHoldsTab);
      break;
  }
  addCells(line, i, &found);
  const std::string_view inWord = markupIn(word);
  const std::string_view markup = inWord.empty() ? markupIn(translation) : inWord;
  if (!markup.empty()) add(&found, Trap::kMarkup, {inWord.empty() ? "translation" : "word", markup});
  if (escapes_ && line.escape) {
    bool done = false;
    for (const auto& [field, name] : {std::pair<std::string_view, const char*>(word, "word"),
                                      std::pair<std::string_view, const char*>(translation, "translation")}) {
      for (const auto& [escape, what] : {std::pair<const char*, const char*>("\\n", "a line break"),
                                         std::pair<const char*, const char*>("\\t", "a TAB")}) {
        if (done || field.find(escape) == std::string_view::npos) continue;
        add(&found, Trap::kEscape, {escape, name, what});
        done = true;
      }
    }
  }
  const std::string_view lostInWord = lostLetters(word);
  const std::string_view lost = lostInWord.empty() ? lostLetters(translation) : lostInWord;
  if (!lost.empty()) add(&found, Trap::kLostLetters, {lost, lostInWord.empty() ? "translation" : "word"});
  addInvisibles(line, word, translation, &found);
  addTabs(line, translation, &found);
  // Whichever most lines beyond ASCII are, UTF-8 or not, is taken for the
  // list's encoding, and the others are the odd ones; a tie counts as UTF-8.
  const Encoding odd = mostlyUtf8_ ? Encoding::kOther : Encoding::kUtf8;
  const std::size_t firstOfMost = mostlyUtf8_ ? firstUtf8Line_ : firstOtherLine_;
  if (line.encoding == odd && firstOfMost != 0) {
    add(&found, mostlyUtf8_ ? Trap::kNotUtf8Line : Trap::kUtf8Line, {std::to_string(firstOfMost)});
  }
  const std::string number = std::to_string(line.number);
  if (i == namesEntry_ && i != 0 && namesIn(line, word, translation)) add(&found, Trap::kColumnNames, {number});
  if (i == 0 && delimiter_ != '\t') {
    add(&found, Trap::kSeparated, {delimiter_ == ';' ? "semicolon" : "comma", delimiter_ == ';' ? ";" : ","});
  }
  if (i == 0 && namesIn(line, word, translation)) add(&found, Trap::kColumnNames, {number});
  // The reader cannot see a line end there, so tarvoc refuses the list.
  if (facts.crOutside) add(&found, Trap::kLoneCr);
  if (facts.crInQuoted) add(&found, Trap::kCrInCell);
  return found;
}

// A sheet writes the same number of TABs on every row: a row with fewer
// was split by a line break its exporter did not quote, one wider holds a
// TAB or was joined to the next.
void Traps::addCells(const Line& line, std::size_t i, std::vector<Finding>* found) const {
  if (usualTabs_ == 0) return;
  const std::string most = std::to_string(usualTabs_ + 1);
  // A row that lacks only column A's TAB has its own finding.
  const std::size_t tabs = line.tabs + (mostStartWithTab_ && !line.leadingTab);
  if (line.tabs == usualTabs_ && line.gapBeforeTranslation) {
    add(found, Trap::kEmptyCellGap, {reportCut(afterGap_.at(i))});
  } else if (tabs < usualTabs_ && usualTabs_ >= 2) {
    add(found, Trap::kSplitRow, {counted(line.tabs + 1, "cell", "cells"), most});
  } else if (widenedRow(line.tabs + 1, line.filledCells, line.lastFilled, line.innerGap, usualTabs_ + 1, usualFilled_)) {
    // More filled cells than the width say how many the TAB made.
    const std::size_t shown = line.filledCells > usualTabs_ + 1 ? line.filledCells : line.tabs + 1;
    add(found, Trap::kWidenedRow, {counted(shown, "cell", "cells"), most});
  }
}

void Traps::addInvisibles(const Line& line, std::string_view word, std::string_view translation,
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
    if (invisible != nullptr) add(found, Trap::kInvisible, {end.name, end.atEnd ? "ends" : "starts", invisible});
  }
}

void Traps::addTabs(const Line& line, std::string_view translation, std::vector<Finding>* found) const {
  if (mostStartWithTab_ && !line.leadingTab) add(found, Trap::kNotLeadingTab);
  if (!mostStartWithTab_ && line.leadingTab) add(found, Trap::kLeadingTab);
  if (line.tabInside) return;
  // A sheet's row whose translation cell is empty still has its TAB.
  if (line.blankInside && !line.tabAfterText) {
    add(found, Trap::kNoTabInside);
  } else if (translation.empty()) {
    add(found, Trap::kNoTranslation);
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
