#include "list_traps.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "list_format.h"
#include "text_fields.h"

bool isValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = p + text.size();
  while (p < end) {
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    std::size_t length;
    // The bounds of the second byte rule out overlong forms, surrogates
    // and code points above U+10FFFF.
    unsigned char low = 0x80, high = 0xbf;
    if (c >= 0xc2 && c <= 0xdf) {
      length = 2;
    } else if (c >= 0xe0 && c <= 0xef) {
      length = 3;
      if (c == 0xe0) low = 0xa0;
      if (c == 0xed) high = 0x9f;
    } else if (c >= 0xf0 && c <= 0xf4) {
      length = 4;
      if (c == 0xf0) low = 0x90;
      if (c == 0xf4) high = 0x8f;
    } else {
      return false;
    }
    if (static_cast<std::size_t>(end - p) < length) return false;
    if (p[1] < low || p[1] > high) return false;
    for (std::size_t k = 2; k < length; ++k) {
      if (p[k] < 0x80 || p[k] > 0xbf) return false;
    }
    p += length;
  }
  return true;
}

namespace {

void add(std::vector<Finding>* found, bool error, std::initializer_list<std::string_view> text) {
  std::string joined;
  for (const std::string_view piece : text) joined += piece;
  found->push_back({error, std::move(joined)});
}

void warning(std::vector<Finding>* found, std::initializer_list<std::string_view> text) { add(found, false, text); }
void error(std::vector<Finding>* found, std::initializer_list<std::string_view> text) { add(found, true, text); }


bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool startsIgnoringCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && equalsIgnoringCase(s.substr(0, prefix.size()), prefix);
}

std::size_t quotesIn(std::string_view s) {
  return static_cast<std::size_t>(std::count(s.begin(), s.end(), '"'));
}

bool contains(std::string_view s, char c) { return s.find(c) != std::string_view::npos; }

// `s` cut to 40 bytes, so that a finding quotes no more of a line.
std::string_view cut(std::string_view s) { return s.substr(0, 40); }

// The header lines that a flashcard app's plain-text export starts with, and
// those that name a column.
const char* const kAppHeaders[] = {"separator:", "html:", "tags:", "columns:", "notetype:",
                                   "deck:", "guid column:", "notetype column:", "deck column:",
                                   "tags column:", "if matches:"};
const struct {
  const char* header;
  const char* holds;
} kAppColumns[] = {{"guid column:", "guid"}, {"notetype column:", "notetype"}, {"deck column:", "deck"}};

// HTML's element names, as a flashcard app with HTML on writes them, and
// font, which its editors still write.
const char* const kElements[] = {
    "a", "abbr", "address", "area", "article", "aside", "audio", "b", "base", "bdi", "bdo",
    "blockquote", "body", "br", "button", "canvas", "caption", "cite", "code", "col", "colgroup",
    "data", "datalist", "dd", "del", "details", "dfn", "dialog", "div", "dl", "dt", "em", "embed",
    "fieldset", "figcaption", "figure", "font", "footer", "form", "h1", "h2", "h3", "h4", "h5", "h6",
    "head", "header", "hgroup", "hr", "html", "i", "iframe", "img", "input", "ins", "kbd", "label",
    "legend", "li", "link", "main", "map", "mark", "menu", "meta", "meter", "nav", "noscript",
    "object", "ol", "optgroup", "option", "output", "p", "picture", "pre", "progress", "q", "rp",
    "rt", "ruby", "s", "samp", "script", "search", "section", "select", "slot", "small", "source",
    "span", "strong", "style", "sub", "summary", "sup", "table", "tbody", "td", "template",
    "textarea", "tfoot", "th", "thead", "time", "title", "tr", "track", "u", "ul", "var", "video",
    "wbr"};
const char* const kEntities[] = {"&nbsp;", "&amp;", "&lt;", "&gt;", "&quot;"};

// Column names: the words for word and translation, and the languages'
// names, in English, German, French, Spanish, Italian, Portuguese, Dutch,
// Polish and Russian. Compared without regard to ASCII case; the names that
// start beyond ASCII are here as written at the start of a sentence too.
const char* const kColumnNames[] = {
    "word", "words", "translation", "translations", "front", "back", "term", "definition",
    "question", "answer", "source", "target", "wort", "w\xc3\xb6rter", "\xc3\xbc" "bersetzung",
    "\xc3\x9c" "bersetzung", "vokabel", "begriff", "mot", "mots", "traduction", "palabra",
    "traducci\xc3\xb3n", "parola", "traduzione", "palavra", "tradu\xc3\xa7\xc3\xa3o", "woord",
    "vertaling", "s\xc5\x82owo", "t\xc5\x82umaczenie", "\xd1\x81\xd0\xbb\xd0\xbe\xd0\xb2\xd0\xbe",
    "\xd0\xa1\xd0\xbb\xd0\xbe\xd0\xb2\xd0\xbe", "\xd0\xbf\xd0\xb5\xd1\x80\xd0\xb5\xd0\xb2\xd0\xbe\xd0\xb4",
    "\xd0\x9f\xd0\xb5\xd1\x80\xd0\xb5\xd0\xb2\xd0\xbe\xd0\xb4",
    // English
    "english", "german", "french", "spanish", "italian", "portuguese", "dutch", "polish", "russian",
    // German
    "englisch", "deutsch", "franz\xc3\xb6sisch", "spanisch", "italienisch", "portugiesisch",
    "niederl\xc3\xa4ndisch", "polnisch", "russisch",
    // French
    "anglais", "allemand", "fran\xc3\xa7" "ais", "espagnol", "italien", "portugais",
    "n\xc3\xa9" "erlandais", "polonais", "russe",
    // Spanish
    "ingl\xc3\xa9s", "alem\xc3\xa1n", "franc\xc3\xa9s", "espa\xc3\xb1ol", "italiano", "portugu\xc3\xa9s",
    "neerland\xc3\xa9s", "polaco", "ruso",
    // Italian
    "inglese", "tedesco", "francese", "spagnolo", "portoghese", "olandese", "polacco", "russo",
    // Portuguese
    "ingl\xc3\xaas", "alem\xc3\xa3o", "franc\xc3\xaas", "espanhol", "portugu\xc3\xaas", "holand\xc3\xaas",
    "polon\xc3\xaas",
    // Dutch
    "engels", "duits", "frans", "spaans", "italiaans", "portugees", "nederlands", "pools",
    // Polish
    "angielski", "niemiecki", "francuski", "hiszpa\xc5\x84ski", "w\xc5\x82oski", "portugalski",
    "niderlandzki", "polski", "rosyjski",
    // Russian, small and capital
    "\xd0\xb0\xd0\xbd\xd0\xb3\xd0\xbb\xd0\xb8\xd0\xb9\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9",
    "\xd0\x90\xd0\xbd\xd0\xb3\xd0\xbb\xd0\xb8\xd0\xb9\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9",
    "\xd0\xbd\xd0\xb5\xd0\xbc\xd0\xb5\xd1\x86\xd0\xba\xd0\xb8\xd0\xb9",
    "\xd0\x9d\xd0\xb5\xd0\xbc\xd0\xb5\xd1\x86\xd0\xba\xd0\xb8\xd0\xb9",
    "\xd1\x84\xd1\x80\xd0\xb0\xd0\xbd\xd1\x86\xd1\x83\xd0\xb7\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9",
    "\xd0\xa4\xd1\x80\xd0\xb0\xd0\xbd\xd1\x86\xd1\x83\xd0\xb7\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9",
    "\xd0\xb8\xd1\x81\xd0\xbf\xd0\xb0\xd0\xbd\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9",
    "\xd0\x98\xd1\x81\xd0\xbf\xd0\xb0\xd0\xbd\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9",
    "\xd0\xb8\xd1\x82\xd0\xb0\xd0\xbb\xd1\x8c\xd1\x8f\xd0\xbd\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9",
    "\xd0\x98\xd1\x82\xd0\xb0\xd0\xbb\xd1\x8c\xd1\x8f\xd0\xbd\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9",
    "\xd0\xbf\xd0\xbe\xd1\x80\xd1\x82\xd1\x83\xd0\xb3\xd0\xb0\xd0\xbb\xd1\x8c\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9",
    "\xd0\x9f\xd0\xbe\xd1\x80\xd1\x82\xd1\x83\xd0\xb3\xd0\xb0\xd0\xbb\xd1\x8c\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9",
    "\xd0\xbd\xd0\xb8\xd0\xb4\xd0\xb5\xd1\x80\xd0\xbb\xd0\xb0\xd0\xbd\xd0\xb4\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9",
    "\xd0\x9d\xd0\xb8\xd0\xb4\xd0\xb5\xd1\x80\xd0\xbb\xd0\xb0\xd0\xbd\xd0\xb4\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9",
    "\xd0\xbf\xd0\xbe\xd0\xbb\xd1\x8c\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9",
    "\xd0\x9f\xd0\xbe\xd0\xbb\xd1\x8c\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9",
    "\xd1\x80\xd1\x83\xd1\x81\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9",
    "\xd0\xa0\xd1\x83\xd1\x81\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9"};

// The characters that show as nothing or as a space but are no blank to
// tarvoc, as UTF-8, with their names.
const struct {
  const char* bytes;
  const char* name;
} kInvisibles[] = {{"\xc2\xa0", "U+00A0"}, {"\xe2\x80\x80", "U+2000"}, {"\xe2\x80\x81", "U+2001"},
                   {"\xe2\x80\x82", "U+2002"}, {"\xe2\x80\x83", "U+2003"}, {"\xe2\x80\x84", "U+2004"},
                   {"\xe2\x80\x85", "U+2005"}, {"\xe2\x80\x86", "U+2006"}, {"\xe2\x80\x87", "U+2007"},
                   {"\xe2\x80\x88", "U+2008"}, {"\xe2\x80\x89", "U+2009"}, {"\xe2\x80\x8a", "U+200A"},
                   {"\xe2\x80\x8b", "U+200B"}, {"\xe2\x80\xaf", "U+202F"}, {"\xe2\x81\x9f", "U+205F"},
                   {"\xe3\x80\x80", "U+3000"}, {"\xef\xbb\xbf", "U+FEFF"}};

// The name of the invisible character that `field` starts with (`atEnd`:
// ends with), or nullptr.
const char* invisibleAt(std::string_view field, bool atEnd) {
  for (const auto& c : kInvisibles) {
    const std::string_view bytes = c.bytes;
    if (field.size() < bytes.size()) continue;
    if (field.substr(atEnd ? field.size() - bytes.size() : 0, bytes.size()) == bytes) return c.name;
  }
  return nullptr;
}

// The first piece of markup in `field`, as a flashcard app with HTML on
// writes it, cut to 40 bytes; empty when there is none.
std::string_view markupIn(std::string_view field) {
  const auto upTo = [&field](std::size_t start, char end) {
    const std::size_t found = field.find(end, start);
    const std::size_t stop = found == std::string_view::npos ? field.size() : found + 1;
    return cut(field.substr(start, stop - start));
  };
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const auto isHex = [&isDigit](char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  };
  for (std::size_t i = 0; i < field.size(); ++i) {
    const std::string_view at = field.substr(i);
    if (at[0] == '<') {
      const std::size_t name = at.size() > 1 && at[1] == '/' ? 2 : 1;
      for (const char* element : kElements) {
        const std::size_t end = name + std::strlen(element);
        if (end < at.size() && equalsIgnoringCase(at.substr(name, end - name), element) &&
            (at[end] == '>' || at[end] == '/' || isBlank(at[end]))) {
          return upTo(i, '>');
        }
      }
    } else if (at[0] == '&') {
      for (const char* entity : kEntities) {
        if (at.substr(0, std::strlen(entity)) == entity) return at.substr(0, std::strlen(entity));
      }
      if (at.size() > 2 && at[1] == '#') {
        const bool hex = at.size() > 3 && (at[2] == 'x' || at[2] == 'X');
        std::size_t k = hex ? 3 : 2;
        const std::size_t digits = k;
        while (k < at.size() && (hex ? isHex(at[k]) : isDigit(at[k]))) ++k;
        if (k > digits && k < at.size() && at[k] == ';') return cut(at.substr(0, k + 1));
      }
    } else if (at[0] == '[' && at.substr(0, 7) == "[sound:") {
      return upTo(i, ']');
    } else if (at[0] == '{' && at.substr(0, 3) == "{{c") {
      std::size_t k = 3;
      while (k < at.size() && isDigit(at[k])) ++k;
      if (k > 3 && at.substr(k, 2) == "::") return cut(at.substr(0, k + 2));
    }
  }
  return std::string_view();
}

// True when `field` is one whole cell as a spreadsheet quotes it: a quote
// at both ends and every quote between them doubled.
bool isQuotedCell(std::string_view field) {
  if (field.size() < 2 || field.front() != '"' || field.back() != '"') return false;
  for (std::size_t i = 1; i + 1 < field.size(); ++i) {
    if (field[i] != '"') continue;
    if (i + 2 >= field.size() || field[i + 1] != '"') return false;
    ++i;
  }
  return true;
}

// `field` without the quotes of a quoted cell.
std::string_view unquoted(std::string_view field) {
  return isQuotedCell(field) ? field.substr(1, field.size() - 2) : field;
}

bool isColumnName(std::string_view field) {
  field = unquoted(field);
  for (const char* name : kColumnNames) {
    if (equalsIgnoringCase(field, name)) return true;
  }
  return false;
}

// The first run of two or more '?' in `field`, as a code page writes the
// letters it lacks; empty when there is none.
std::string_view lostLetters(std::string_view field) {
  const std::size_t start = field.find("??");
  if (start == std::string_view::npos) return std::string_view();
  std::size_t end = start;
  while (end < field.size() && field[end] == '?') ++end;
  return cut(field.substr(start, end - start));
}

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
  if (line[0] == '#') {
    const std::string_view rest = line.substr(1);
    for (const char* header : kAppHeaders) {
      if (startsIgnoringCase(rest, header)) f.appHeader = true;
    }
    for (const auto& column : kAppColumns) {
      if (!startsIgnoringCase(rest, column.header)) continue;
      const std::string_view n = trimBlanks(rest.substr(std::strlen(column.header)));
      if (n == "1" || n == "2") {
        f.appColumn = static_cast<unsigned>(n[0] - '0');
        f.appColumnHolds = column.holds;
      }
    }
    f.hashLine = !f.appHeader;
  }
  f.leadingTab = !raw.empty() && raw[0] == '\t';
  f.tabInside = contains(line, '\t');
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
}

bool Traps::reportFirst(std::size_t i, std::vector<Finding>* found) const {
  const Line& line = lines_[i];
  if (line.appHeader) {
    error(found, {"a flashcard app's header line: tarvoc compiles it as a word"});
    if (line.appColumn != 0) {
      error(found, {"column ", std::to_string(line.appColumn), " holds the app's ",
                                    line.appColumnHolds, ", so fields 1 and 2 are not word and translation"});
    }
    return true;
  }
  if (line.hashLine) {
    warning(found, {"a line starting with '#' is an entry to tarvoc, not a comment"});
  }
  return false;
}

void Traps::reportRest(std::size_t i, std::string_view word, std::string_view translation,
                       std::vector<Finding>* found) const {
  const Line& line = lines_[i];
  reportQuotes(line, word, translation, found);
  reportCell(line, found);
  reportMarkup(word, translation, found);
  reportLostLetters(word, translation, found);
  reportInvisibles(word, translation, found);
  reportTabs(line, translation, found);
  reportEncoding(line, found);
  reportListShape(i, line, word, translation, found);
  reportCr(line, found);
}

void Traps::reportQuotes(const Line& line, std::string_view word, std::string_view translation,
                         std::vector<Finding>* found) const {
  // A cell that opens or goes on here is the cell finding's.
  if (line.inCell || line.cell != Cell::kNone) return;
  const bool quotedWord = isQuotedCell(word);
  const bool quotedTranslation = isQuotedCell(translation);
  if (!quotedWord && !quotedTranslation) return;
  warning(found, {quotedWord && quotedTranslation ? "the word and the translation are"
                                  : quotedWord                    ? "the word is"
                                                                  : "the translation is",
                                  " in quotes, as a spreadsheet writes a cell that holds a quote, TAB or "
                                  "line break: tarvoc keeps them"});
}

void Traps::reportCell(const Line& line, std::vector<Finding>* found) const {
  switch (line.cell) {
    case Cell::kNone:
      return;
    case Cell::kOverLines:
      error(found, {"a quoted cell starts here and ends on line ", std::to_string(line.cellEnd),
                                    ": its line breaks make it several entries"});
      return;
    case Cell::kUnclosed:
      warning(found, {"a quote opens the ", line.cellField == 1 ? "word" : "translation",
                                      " and no line closes it"});
      return;
    case Cell::kHoldsTab:
      error(found, {"a quoted cell holds a TAB, so its halves become two fields"});
      return;
  }
}

void Traps::reportMarkup(std::string_view word, std::string_view translation,
                         std::vector<Finding>* found) const {
  const std::string_view inWord = markupIn(word);
  const std::string_view markup = inWord.empty() ? markupIn(translation) : inWord;
  if (markup.empty()) return;
  warning(found, {"HTML markup in the ", inWord.empty() ? "translation" : "word", ": ", markup});
}

void Traps::reportLostLetters(std::string_view word, std::string_view translation,
                              std::vector<Finding>* found) const {
  const std::string_view inWord = lostLetters(word);
  const std::string_view run = inWord.empty() ? lostLetters(translation) : inWord;
  if (run.empty()) return;
  warning(found, {"'", run, "' in the ", inWord.empty() ? "translation" : "word",
                                  ": was the list saved in a code page without its letters?"});
}

void Traps::reportInvisibles(std::string_view word, std::string_view translation,
                             std::vector<Finding>* found) const {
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
                                    invisible, ", which tarvoc keeps"});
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
  if (line.blankInside) {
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

void Traps::reportListShape(std::size_t i, const Line& line, std::string_view word,
                            std::string_view translation, std::vector<Finding>* found) const {
  if (i != 0) return;
  if (separated_) {
    error(found, {"the list is ", semicolons_ ? "semicolon" : "comma", "-separated: most lines have a '",
                                  semicolons_ ? ";" : ",", "' and no TAB, so each whole line becomes a word"});
  }
  if (isColumnName(word) && isColumnName(translation)) {
    warning(found, {"line ", std::to_string(line.number), " looks like column names, not an entry"});
  }
}

void Traps::reportCr(const Line& line, std::vector<Finding>* found) const {
  // The reader cannot see a line end there, so tarvoc refuses the list.
  if (line.loneCr) error(found, {"a CR inside this line: tarvoc refuses the list"});
  if (line.crInCell) error(found, {"a quoted cell holds a CR: tarvoc refuses the list"});
}
