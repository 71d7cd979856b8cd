#include "export_rows.h"

#include <algorithm>

#include "text_fields.h"

namespace {

constexpr char kQuote = '"';
constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);

}  // namespace

bool isQuotedCell(std::string_view cell) {
  if (cell.size() < 2 || cell.front() != kQuote || cell.back() != kQuote) return false;
  for (std::size_t i = 1; i + 1 < cell.size(); ++i) {
    if (cell[i] != kQuote) continue;
    if (i + 2 >= cell.size() || cell[i + 1] != kQuote) return false;
    ++i;
  }
  return true;
}

std::string_view withoutQuotes(std::string_view cell) {
  return isQuotedCell(cell) ? cell.substr(1, cell.size() - 2) : cell;
}

bool holdsQuotedText(std::string_view cell) {
  return isQuotedCell(cell) && withoutQuotes(cell).find_first_of("\"\r\n") != std::string_view::npos;
}

RowReader::RowReader(char delimiter, unsigned keep, bool linesStay)
    : RowReader(Dialect{delimiter, kQuote, '\0'}, keep, linesStay) {}

RowReader::RowReader(Dialect dialect, unsigned keep, bool linesStay)
    : delimiter_(dialect.delimiter),
      quote_(dialect.quote),
      escape_(dialect.escape),
      keepCells_((keep & kCells) != 0),
      keepFacts_((keep & kFacts) != 0),
      linesStay_(linesStay) {}

RowReader::Pending RowReader::pendingLine(std::string_view line, std::size_t number, bool counted) {
  if (!linesStay_) {
    // A deque's elements stay where they are as it grows.
    owned_.emplace_back(line);
    line = owned_.back();
  }
  return {line, static_cast<std::uint32_t>(number), counted, false};
}

std::string_view RowReader::cell(const Row& row, std::size_t c) const {
  if (c >= row.cellCount) return std::string_view();
  const std::size_t i = row.firstCell + c;
  const std::size_t start = i == 0 ? 0 : ends_[i - 1];
  return std::string_view(text_).substr(start, ends_[i] - start);
}

void RowReader::feed(std::string_view line, std::size_t number, bool counted, bool breakInCell) {
  beginLine(line, number, counted);
  rowGoesOn_ = breakInCell;
  readLine(line, number, 0, false);
  rowGoesOn_ = false;
  drain();
}

void RowReader::finish() {
  if (state_ == State::kQuoted) {
    fallBack(true);
    drain();
  }
  // An escaped line break before the end has no line to go on with.
  if (goesOn_ && !facts_.empty()) {
    goesOn_ = false;
    endCell();
    endRow(facts_.back().number);
  }
}

void RowReader::putCell(std::string_view text) {
  if (!putting_) {
    row_ = Row();
    row_.firstCell = static_cast<std::uint32_t>(ends_.size());
    putting_ = true;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    // CR LF is one line break.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    put(text[i]);
  }
  endCell();
}

void RowReader::endPutRow(std::size_t number) {
  if (!putting_) putCell(std::string_view());
  putting_ = false;
  row_.line = static_cast<std::uint32_t>(number);
  endRow(number);
}

void RowReader::beginLine(std::string_view line, std::size_t number, bool counted) {
  LineFacts facts;
  facts.number = static_cast<std::uint32_t>(number);
  facts.counted = counted;
  sawText_ = false;
  filled_ = 0;
  cellsInLine_ = 0;
  if (state_ == State::kQuoted) {
    // The line goes on with the quoted cell: kept, in case the cell proves
    // text after all.
    pending_.push_back(pendingLine(line, number, counted));
    facts.inCell = true;
    row_.breakInCell = true;
    put(' ');
  } else if (goesOn_) {
    // ... or with a cell that an LF alone broke.
    goesOn_ = false;
    facts.inCell = true;
    row_.breakInCell = true;
    put(' ');
  } else {
    row_ = Row();
    row_.line = static_cast<std::uint32_t>(number);
    rowFacts_ = facts_.size();
    rowOverLines_ = kNoLine;
    row_.firstCell = static_cast<std::uint32_t>(ends_.size());
  }
  facts_.push_back(facts);
}

void RowReader::drain() {
  while (!queue_.empty()) {
    Pending next = std::move(queue_.front());
    queue_.pop_front();
    if (!next.resume) beginLine(next.line, next.number, next.counted);
    readLine(next.line, next.number, next.resume ? opening_.column : 0, next.resume);
  }
  // The line being read may be a copy: they go once all are read.
  if (pending_.empty()) owned_.clear();
}

void RowReader::readLine(std::string_view line, std::size_t number, std::size_t from, bool quoteIsText) {
  std::size_t textQuote = quoteIsText ? from : line.size();
  for (std::size_t i = from; i < line.size(); ++i) {
    if (state_ == State::kText || state_ == State::kQuoted) {
      // Text up to the next byte the state machine tells apart, whole.
      const char stop = state_ == State::kText ? delimiter_ : quote_;
      std::size_t end = i;
      while (end < line.size() && line[end] != stop && line[end] != '\r' && line[end] != '\n' && line[end] != '\t' &&
             (escape_ == '\0' || line[end] != escape_)) {
        ++end;
      }
      if (end > i) {
        putText(line.substr(i, end - i));
        i = end - 1;
        continue;
      }
    }
    if (step(line[i], i, number, i == textQuote)) continue;
    if (!pending_.empty()) {
      // The cell opened on an earlier line: that line again from its quote,
      // as text, then the lines since.
      fallBack(false);
      return;
    }
    restore(false);
    textQuote = opening_.column;
    i = opening_.column - 1;  // the loop's ++ takes it to the quote
  }
  switch (state_) {
    case State::kEscapeInQuoted:
      // The line break itself is the byte escaped.
      state_ = State::kQuoted;
      [[fallthrough]];
    case State::kQuoted:
      if (pending_.empty()) pending_.push_back(pendingLine(line, number, facts_.back().counted));
      return;
    case State::kEscapeInText:
      state_ = State::kText;
      goesOn_ = true;
      return;
    case State::kQuoteInQuoted:
    case State::kAfterQuoted:
      closeQuoted(number);
      break;
    case State::kCellStart:
    case State::kText:
      if (rowGoesOn_) {
        goesOn_ = true;
        return;
      }
      break;
  }
  endCell();
  endRow(number);
}

// The row ends with its line: its lines' facts are final now.
void RowReader::endRow(std::size_t number) {
  row_.lastLine = static_cast<std::uint32_t>(number);
  row_.cellCount = static_cast<std::uint32_t>(ends_.size() - row_.firstCell);
  if (keepCells_) rows_.push_back(row_);
  state_ = State::kCellStart;
  for (std::size_t i = rowFacts_; i < facts_.size(); ++i) {
    const LineFacts& facts = facts_[i];
    // A line break in a cell counts as the cell's row does.
    if (!facts.counted && !facts.inCell) continue;
    ++counts_.lines;
    counts_.withDelimiter += facts.delimiterOutside;
    counts_.withoutTab += !facts.tabOutside;
  }
  if (!keepFacts_) facts_.clear();
  rowFacts_ = facts_.size();
}

// One byte of a line; false when a quoted cell proves text: its closing
// quote is followed by more than blanks before the delimiter.
bool RowReader::step(char c, std::size_t column, std::size_t number, bool quoteIsText) {
  LineFacts& facts = facts_.back();
  const bool blank = c == ' ' || (c == '\t' && delimiter_ != '\t');
  switch (state_) {
    case State::kCellStart:
      if (c == quote_ && !quoteIsText) {
        opening_ = {text_.size(), ends_.size(), facts_.size(), facts, row_, column, number, filled_, cellsInLine_,
                    rowOverLines_, sawText_};
        quotedHeldTab_ = false;
        sawText_ = true;
        state_ = State::kQuoted;
        return true;
      }
      if (blank) {
        if (c == '\t') facts.tabOutside = facts.tabOutside || sawText_;
        return true;
      }
      state_ = State::kText;
      [[fallthrough]];
    case State::kText:
      if (c == delimiter_) {
        facts.delimiterOutside = facts.delimiterOutside || sawText_;
        facts.tabOutside = facts.tabOutside || (c == '\t' && sawText_);
        endCell();
        state_ = State::kCellStart;
        return true;
      }
      if (c == escape_ && escape_ != '\0') {
        state_ = State::kEscapeInText;
        return true;
      }
      if (c == '\r') facts.crOutside = true;
      if (c == '\t') facts.tabOutside = true;
      put(c);
      return true;
    case State::kQuoted:
      // An escape that is the quote itself is a doubled quote.
      if (c == escape_ && escape_ != '\0' && escape_ != quote_) {
        state_ = State::kEscapeInQuoted;
        return true;
      }
      if (c == quote_) {
        state_ = State::kQuoteInQuoted;
        return true;
      }
      if (c == '\r') facts.crInQuoted = true;
      if (c == '\t') quotedHeldTab_ = true;
      put(c);
      return true;
    case State::kQuoteInQuoted:
      if (c == quote_) {
        put(c);
        state_ = State::kQuoted;
        return true;
      }
      state_ = State::kAfterQuoted;
      return step(c, column, number, quoteIsText);
    case State::kAfterQuoted:
      if (c == delimiter_) {
        closeQuoted(number);
        facts_.back().delimiterOutside = true;
        facts_.back().tabOutside = facts_.back().tabOutside || c == '\t';
        endCell();
        state_ = State::kCellStart;
        return true;
      }
      if (blank || c == '\r') {
        if (c == '\t') facts.tabOutside = true;
        if (c == '\r') facts.crOutside = true;
        return true;
      }
      return false;
    case State::kEscapeInText:
    case State::kEscapeInQuoted:
      putEscaped(c);
      return true;
  }
  return true;
}

// The byte after an escape, and back to the cell it is in.
void RowReader::putEscaped(char c) {
  const bool quoted = state_ == State::kEscapeInQuoted;
  state_ = quoted ? State::kQuoted : State::kText;
  // Only what the exporter escapes: any other byte keeps the escape.
  if (c != quote_ && c != escape_ && c != delimiter_ && c != '\r') put(escape_);
  if (quoted && c == '\t') quotedHeldTab_ = true;
  put(c);
}

// A byte of the cell being read: a line break or TAB as one space.
void RowReader::put(char c) {
  if (c == '\r' || c == '\n') {
    row_.breakInCell = true;
    c = ' ';
  } else if (c == '\t') {
    row_.tabInCell = true;
    c = ' ';
  }
  if (!isBlank(c)) {
    sawText_ = true;
    cellFilled_ = true;
  }
  if (keepCells_) text_.push_back(c);
}

// Bytes of the cell being read that need no byte's own step: no line
// break, TAB or delimiter.
void RowReader::putText(std::string_view text) {
  if (!cellFilled_ && std::any_of(text.begin(), text.end(), [](char c) { return !isBlank(c); })) {
    sawText_ = true;
    cellFilled_ = true;
  }
  if (keepCells_) text_.append(text);
}

void RowReader::endCell() {
  if (cellFilled_) ++filled_;
  ++cellsInLine_;
  cellFilled_ = false;
  if (!keepCells_) return;
  // Blanks at the cell's ends go; the cell is the last bytes of text_.
  std::size_t end = text_.size();
  while (end > cellStart_ && isBlank(text_[end - 1])) --end;
  std::size_t start = cellStart_;
  while (start < end && isBlank(text_[start])) ++start;
  text_.resize(end);
  text_.erase(cellStart_, start - cellStart_);
  ends_.push_back(static_cast<std::uint32_t>(text_.size()));
  cellStart_ = text_.size();
}

void RowReader::closeQuoted(std::size_t number) {
  pending_.clear();
  row_.quoted = true;
  LineFacts& opened = facts_[opening_.factsSize - 1];
  if (opening_.number != number) {
    row_.quotedBreak = true;
    // A row's cells over lines are one finding, to where the row ends.
    if (rowOverLines_ != kNoLine) {
      facts_[rowOverLines_].cellEnd = static_cast<std::uint32_t>(number);
    } else if (opened.cell == LineFacts::kNone) {
      opened.cell = LineFacts::kOverLines;
      opened.cellIndex = static_cast<std::uint16_t>(opening_.cellsInLine + 1);
      opened.cellEnd = static_cast<std::uint32_t>(number);
      rowOverLines_ = opening_.factsSize - 1;
    }
  } else if (quotedHeldTab_) {
    if (opened.cell == LineFacts::kNone) {
      opened.cell = LineFacts::kHoldsTab;
      opened.cellIndex = static_cast<std::uint16_t>(opening_.cellsInLine + 1);
    }
  } else if (opening_.filled < 2) {
    opened.wholeQuoted = true;
  }
}

// Back to where the quoted cell opened, its quote now text.
void RowReader::restore(bool unclosed) {
  text_.resize(opening_.textSize);
  cellStart_ = opening_.textSize;
  ends_.resize(opening_.cellCount);
  facts_.resize(opening_.factsSize);
  facts_.back() = opening_.facts;
  row_ = opening_.row;
  row_.unclosed = row_.unclosed || unclosed;
  filled_ = opening_.filled;
  cellsInLine_ = opening_.cellsInLine;
  rowOverLines_ = opening_.rowOverLines;
  sawText_ = opening_.sawText;
  cellFilled_ = false;
  state_ = State::kCellStart;
  if (unclosed && facts_.back().cell == LineFacts::kNone) {
    facts_.back().cell = LineFacts::kUnclosed;
    facts_.back().cellIndex = static_cast<std::uint16_t>(opening_.cellsInLine + 1);
  }
}

void RowReader::fallBack(bool unclosed) {
  std::vector<Pending> lines = std::move(pending_);
  pending_.clear();
  restore(unclosed);
  // Read before whatever was queued: they come first in the export.
  for (std::size_t i = lines.size(); i-- > 1;) queue_.push_front(std::move(lines[i]));
  lines[0].resume = true;
  queue_.push_front(std::move(lines[0]));
}
