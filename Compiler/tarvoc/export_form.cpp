#include "export_form.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "list_format.h"
#include "platform.h"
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

const char* const kCodePageNames[] = {
    "windows-1250", "windows-1251", "windows-1252", "windows-1253", "windows-1254", "windows-1255",
    "windows-1256", "windows-1257", "windows-1258", "iso-8859-1", "iso-8859-2", "iso-8859-3",
    "iso-8859-4", "iso-8859-5", "iso-8859-6", "iso-8859-7", "iso-8859-8", "iso-8859-9",
    "iso-8859-10", "iso-8859-11", "iso-8859-13", "iso-8859-14", "iso-8859-15", "iso-8859-16",
    "koi8-r", "koi8-u", "cp437", "cp850", "cp866", "mac-roman"};
const std::size_t kCodePageCount = sizeof kCodePageNames / sizeof kCodePageNames[0];

namespace {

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

// `s` cut to 40 bytes, so that a report quotes no more of a cell.
std::string_view cut(std::string_view s) { return s.substr(0, 40); }

void appendUtf8(char32_t c, std::string* out) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xc0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3f)));
  } else if (c < 0x10000) {
    out->push_back(static_cast<char>(0xe0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3f)));
  } else {
    out->push_back(static_cast<char>(0xf0 | (c >> 18)));
    out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3f)));
  }
}

constexpr char32_t kReplacement = 0xfffd;

// UTF-16 (`unit` 2) or UTF-32 (4) in one byte order as UTF-8; a unit cut
// short, an unpaired surrogate or a value past U+10FFFF is U+FFFD.
std::string fromUnits(std::string_view bytes, std::size_t unit, bool littleEndian) {
  const auto at = [&](std::size_t i) {
    char32_t value = 0;
    for (std::size_t k = 0; k < unit; ++k) {
      const auto byte = static_cast<unsigned char>(bytes[i + (littleEndian ? unit - 1 - k : k)]);
      value = (value << 8) | byte;
    }
    return value;
  };
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  for (; i + unit <= bytes.size(); i += unit) {
    char32_t c = at(i);
    if (unit == 2 && c >= 0xd800 && c <= 0xdbff && i + 2 * unit <= bytes.size()) {
      const char32_t low = at(i + unit);
      if (low >= 0xdc00 && low <= 0xdfff) {
        c = 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00);
        i += unit;
      }
    }
    if ((c >= 0xd800 && c <= 0xdfff) || c > 0x10ffff) c = kReplacement;
    appendUtf8(c, &out);
  }
  if (i < bytes.size()) appendUtf8(kReplacement, &out);
  return out;
}

std::string fromTable(std::string_view bytes, const std::array<char32_t, 256>& table) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (const char byte : bytes) {
    char32_t c = table[static_cast<unsigned char>(byte)];
    // No text holds a C1 control; a code page that leaves a byte undefined
    // gives one on some systems and fails on others.
    if (c >= 0x80 && c <= 0x9f) c = kReplacement;
    appendUtf8(c, &out);
  }
  return out;
}

std::string upper(std::string_view name) {
  std::string s(name);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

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

// The header lines that a flashcard app's plain-text export starts with, and
// those that name a column.
const char* const kAppHeaders[] = {"separator:", "html:", "tags:", "columns:", "notetype:",
                                   "deck:", "guid column:", "notetype column:", "deck column:",
                                   "tags column:", "if matches:"};
const struct {
  const char* header;
  const char* holds;
} kAppColumns[] = {{"guid column:", "guid"}, {"notetype column:", "notetype"}, {"deck column:", "deck"}};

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

}  // namespace

const char* invisibleAt(std::string_view field, bool atEnd) {
  for (const auto& c : kInvisibles) {
    const std::string_view bytes = c.bytes;
    if (field.size() < bytes.size()) continue;
    if (field.substr(atEnd ? field.size() - bytes.size() : 0, bytes.size()) == bytes) return c.name;
  }
  return nullptr;
}

std::string_view withoutInvisibles(std::string_view cell) {
  for (;;) {
    const std::string_view trimmed = trimBlanks(cell);
    std::size_t cutStart = 0;
    std::size_t cutEnd = 0;
    for (const auto& c : kInvisibles) {
      const std::string_view bytes = c.bytes;
      if (trimmed.substr(0, bytes.size()) == bytes) cutStart = bytes.size();
      if (trimmed.size() >= bytes.size() && trimmed.substr(trimmed.size() - bytes.size()) == bytes) cutEnd = bytes.size();
    }
    if (cutStart == 0 && cutEnd == 0) return trimmed;
    cell = trimmed.substr(cutStart, trimmed.size() - cutStart - std::min(cutEnd, trimmed.size() - cutStart));
  }
}

const char* codePageNamed(std::string_view name) {
  for (const char* known : kCodePageNames) {
    if (equalsIgnoringCase(name, known)) return known;
  }
  return nullptr;
}

std::string fromCodePage(std::string_view bytes, const char* codePage) {
  // The checker reads every line of a list through one code page: its
  // table is asked of the system once.
  static const char* tableOf = nullptr;
  static std::array<char32_t, 256> table;
  if (tableOf != codePage) {
    if (!platform::codePageTable(codePage, &table)) return std::string();
    tableOf = codePage;
  }
  return fromTable(bytes, table);
}

DecodedExport decodeExport(std::string_view bytes, const char* codePage) {
  DecodedExport d;
  const ByteOrderMark mark = byteOrderMarkOf(bytes);
  bool littleEndian = false;
  if (mark == ByteOrderMark::kUtf32) {
    littleEndian = bytes[0] == '\xff';
    d.text = fromUnits(bytes.substr(4), 4, littleEndian);
    d.readAs = littleEndian ? "UTF-32 LE (its byte order mark)" : "UTF-32 BE (its byte order mark)";
  } else if (mark == ByteOrderMark::kUtf16) {
    littleEndian = bytes[0] == '\xff';
    d.text = fromUnits(bytes.substr(2), 2, littleEndian);
    d.readAs = littleEndian ? "UTF-16 LE (its byte order mark)" : "UTF-16 BE (its byte order mark)";
  } else if (mark == ByteOrderMark::kUtf8) {
    d.text = std::string(bytes.substr(3));
    d.readAs = "UTF-8 (its byte order mark)";
  } else if (looksLikeUtf16(bytes, &littleEndian)) {
    d.text = fromUnits(bytes, 2, littleEndian);
    d.readAs = littleEndian ? "UTF-16 LE (no byte order mark)" : "UTF-16 BE (no byte order mark)";
  } else if (codePage == nullptr && isValidUtf8(bytes)) {
    d.text = std::string(bytes);
    d.readAs = "UTF-8";
  } else {
    const char* page = codePage != nullptr ? codePage : "windows-1252";
    std::array<char32_t, 256> table;
    if (!platform::codePageTable(page, &table)) {
      d.ok = false;
      d.readAs = upper(page);
      return d;
    }
    d.text = fromTable(bytes, table);
    d.readAs = codePage != nullptr ? upper(page) + " (--encoding)" : "Windows-1252 (it is not UTF-8)";
  }
  return d;
}

char delimiterOf(std::size_t lines, std::size_t withoutTab, std::size_t withComma, std::size_t withSemicolon) {
  const bool semicolons = withSemicolon > withComma;
  const bool separated = withoutTab * 2 > lines && (semicolons ? withSemicolon : withComma) * 2 > lines;
  return !separated ? '\t' : semicolons ? ';' : ',';
}

namespace {

// A line break or TAB inside a cell becomes one space: no list line can
// hold a line break, and a TAB would split the entry.
std::string flattened(std::string_view cell, Row* row) {
  std::string out;
  out.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    const char c = cell[i];
    if (c == '\r' || c == '\n') {
      row->breakInCell = true;
      if (c == '\r' && i + 1 < cell.size() && cell[i + 1] == '\n') ++i;
      out.push_back(' ');
    } else if (c == '\t') {
      row->tabInCell = true;
      out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  return std::string(trimBlanks(out));
}

bool isSpace(char c) { return c == ' '; }

}  // namespace

Row readRow(std::string_view text, std::size_t* pos, char delimiter, std::size_t line) {
  Row row;
  row.line = line;
  std::size_t i = *pos;
  for (;;) {
    // One cell from i.
    std::size_t start = i;
    while (start < text.size() && isSpace(text[start])) ++start;
    bool quotedCell = false;
    if (start < text.size() && text[start] == '"') {
      // Where a lone quote closes the cell, and whether a delimiter or the
      // row's end follows it.
      std::string cell;
      std::size_t k = start + 1;
      std::size_t lines = 0;
      bool closed = false;
      for (; k < text.size(); ++k) {
        if (text[k] == '"') {
          if (k + 1 < text.size() && text[k + 1] == '"') {
            cell.push_back('"');
            ++k;
            continue;
          }
          closed = true;
          break;
        }
        if (text[k] == '\n') ++lines;
        cell.push_back(text[k]);
      }
      if (closed) {
        std::size_t after = k + 1;
        while (after < text.size() && (isSpace(text[after]) || text[after] == '\r')) ++after;
        if (after == text.size() || text[after] == delimiter || text[after] == '\n') {
          quotedCell = true;
          row.cells.push_back(flattened(cell, &row));
          line += lines;
          i = after;
        }
      } else {
        row.unclosed = true;
      }
    }
    if (!quotedCell) {
      // Up to the delimiter on this line; a quote that does not make a cell
      // is text.
      const std::size_t stop = std::min({text.find(delimiter, i), text.find('\n', i), text.size()});
      std::string_view cell = text.substr(i, stop - i);
      if (!cell.empty() && cell.back() == '\r' && (stop == text.size() || text[stop] == '\n')) cell.remove_suffix(1);
      row.cells.push_back(flattened(cell, &row));
      i = stop;
    }
    if (i < text.size() && text[i] == delimiter) {
      ++i;
      continue;
    }
    break;
  }
  // The row ends at the LF that ends its last line.
  const std::size_t lf = text.find('\n', i);
  *pos = lf == std::string_view::npos ? text.size() : lf + 1;
  row.lastLine = line;
  return row;
}

std::vector<std::string_view> tabCells(std::string_view line) {
  std::vector<std::string_view> cells;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    cells.push_back(trimBlanks(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start)));
    if (tab == std::string_view::npos) return cells;
    start = tab + 1;
  }
}

namespace {

// Follows cells one by one for an empty one between two filled ones.
class GapFinder {
 public:
  void add(bool filled) {
    if (!filled) {
      open_ = open_ || filledBefore_;
    } else {
      gap_ = gap_ || open_;
      filledBefore_ = true;
    }
  }
  bool gap() const { return gap_; }

 private:
  bool filledBefore_ = false;
  bool open_ = false;
  bool gap_ = false;
};

}  // namespace

bool hasInnerGap(const std::vector<std::string_view>& cells) {
  GapFinder gaps;
  for (const std::string_view cell : cells) gaps.add(!cell.empty());
  return gaps.gap();
}

TabShape tabShapeOf(std::string_view line) {
  TabShape shape;
  GapFinder gaps;
  bool firstFilled = false;
  bool secondEmpty = false;
  for (std::size_t start = 0, cell = 0;; ++cell) {
    const std::size_t end = std::min(line.find('\t', start), line.size());
    // Filled: a byte that is no blank, most often the first.
    std::size_t text = start;
    while (text < end && isBlank(line[text])) ++text;
    const bool filled = text < end;
    gaps.add(filled);
    shape.filled += filled;
    if (cell == 0) firstFilled = filled;
    if (cell == 1) secondEmpty = !filled;
    if (cell >= 2 && filled && firstFilled && secondEmpty && shape.afterGap.empty()) {
      shape.afterGap = trimBlanks(line.substr(start, end - start));
    }
    if (end == line.size()) break;
    ++shape.tabs;
    start = end + 1;
  }
  shape.innerGap = gaps.gap();
  return shape;
}

std::size_t usualTabs(const std::vector<std::size_t>& tabCounts, const std::vector<bool>& innerGap,
                      const std::vector<std::size_t>& filledCells) {
  // A line with one filled cell shows nothing of the sheet's columns.
  std::size_t counted = 0;
  std::vector<std::size_t> lines;
  for (std::size_t i = 0; i < tabCounts.size(); ++i) {
    if (filledCells[i] < 2) continue;
    ++counted;
    if (tabCounts[i] >= 1 && !innerGap[i]) lines.push_back(tabCounts[i]);
  }
  std::sort(lines.begin(), lines.end());
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t j = i;
    while (j < lines.size() && lines[j] == lines[i]) ++j;
    if ((j - i) * 4 >= counted * 3) return lines[i];
    i = j;
  }
  return 0;
}

bool isQuotedCell(std::string_view cell) {
  if (cell.size() < 2 || cell.front() != '"' || cell.back() != '"') return false;
  for (std::size_t i = 1; i + 1 < cell.size(); ++i) {
    if (cell[i] != '"') continue;
    if (i + 2 >= cell.size() || cell[i + 1] != '"') return false;
    ++i;
  }
  return true;
}

bool isColumnName(std::string_view cell) {
  if (isQuotedCell(cell)) cell = cell.substr(1, cell.size() - 2);
  for (const char* name : kColumnNames) {
    if (equalsIgnoringCase(cell, name)) return true;
  }
  return false;
}

AppHeader appHeaderOf(std::string_view line, bool atStart) {
  AppHeader h;
  if (!line.empty() && line[0] == '#') {
    const std::string_view rest = line.substr(1);
    for (const char* header : kAppHeaders) {
      if (startsIgnoringCase(rest, header)) h.kind = AppHeader::kAnki;
    }
    for (const auto& column : kAppColumns) {
      if (!startsIgnoringCase(rest, column.header)) continue;
      const std::string_view n = trimBlanks(rest.substr(std::strlen(column.header)));
      if (n == "1" || n == "2" || n == "3") {
        h.column = static_cast<unsigned>(n[0] - '0');
        h.holds = column.holds;
      }
    }
    h.html = startsIgnoringCase(rest, "html:") && equalsIgnoringCase(trimBlanks(rest.substr(5)), "true");
  } else if (atStart) {
    for (const std::string_view header : {std::string_view("Title:"), std::string_view("Author:")}) {
      const std::string_view after = line.substr(std::min(line.size(), header.size()));
      if (line.substr(0, header.size()) == header && (after.empty() || after[0] == '\t')) {
        h.kind = AppHeader::kKWordQuiz;
      }
    }
  }
  return h;
}

bool numbersRows(const std::vector<std::string_view>& firstCells) {
  // A count from 0 or 1 that other cells may interrupt, as a cell over
  // lines does.
  std::size_t next = 0;
  std::size_t counting = 0;
  for (const std::string_view cell : firstCells) {
    if (counting == 0 && (cell == "0" || cell == "1")) next = cell == "0" ? 0 : 1;
    if (cell == std::to_string(next)) {
      ++counting;
      ++next;
    }
  }
  return counting >= 2 && counting * 2 > firstCells.size();
}

std::string_view markupIn(std::string_view cell) {
  const auto upTo = [&cell](std::size_t start, char end) {
    const std::size_t found = cell.find(end, start);
    const std::size_t stop = found == std::string_view::npos ? cell.size() : found + 1;
    return cut(cell.substr(start, stop - start));
  };
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const auto isHex = [&isDigit](char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  };
  for (std::size_t i = 0; i < cell.size(); ++i) {
    const std::string_view at = cell.substr(i);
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

std::string withoutMarkup(std::string_view cell) {
  std::string out;
  out.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size();) {
    const std::string_view at = cell.substr(i);
    const std::string_view markup = markupIn(at);
    if (markup.empty() || markup.data() != at.data()) {
      // Up to the next piece of markup, as it is.
      const std::size_t next = markup.empty() ? at.size() : static_cast<std::size_t>(markup.data() - at.data());
      out.append(at.substr(0, next));
      i += next;
      continue;
    }
    // markupIn cut it to 40 bytes: the whole piece runs to its end.
    std::size_t length = markup.size();
    const char close = at[0] == '<' ? '>' : at[0] == '[' ? ']' : '\0';
    if (close != '\0') {
      const std::size_t end = at.find(close);
      length = end == std::string_view::npos ? at.size() : end + 1;
    }
    const std::string_view piece = at.substr(0, length);
    if (at[0] == '<') {
      if (startsIgnoringCase(piece, "<br")) out.push_back(' ');
    } else if (at[0] == '&') {
      static const struct { const char* name; const char* text; } kNamed[] = {
          {"&nbsp;", " "}, {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}};
      bool named = false;
      for (const auto& e : kNamed) {
        if (piece == e.name) {
          out.append(e.text);
          named = true;
        }
      }
      if (!named) {
        const bool hex = piece[2] == 'x' || piece[2] == 'X';
        unsigned long c = 0;
        for (const char d : piece.substr(hex ? 3 : 2, piece.size() - (hex ? 4 : 3))) {
          const unsigned digit = d <= '9' ? static_cast<unsigned>(d - '0') : static_cast<unsigned>((d | 0x20) - 'a' + 10);
          // Past U+10FFFF it is no character, however long it goes on.
          c = std::min(c * (hex ? 16 : 10) + digit, 0x110000ul);
        }
        // A control it names stays one here: withoutControls deals with
        // it as with the same character written as it is.
        appendUtf8(c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff) ? kReplacement : static_cast<char32_t>(c), &out);
      }
    } else if (at[0] == '{') {
      // A cloze keeps its text, without a hint: {{c1::text::hint}}.
      const std::size_t end = at.find("}}", length);
      const std::string_view inner = at.substr(length, end == std::string_view::npos ? std::string_view::npos : end - length);
      out.append(inner.substr(0, inner.find("::")));
      length = end == std::string_view::npos ? at.size() : end + 2;
    }
    i += length;
  }
  return std::string(trimBlanks(out));
}

std::string withoutControls(std::string_view cell, std::string* dropped) {
  std::string out;
  out.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    const auto c = static_cast<unsigned char>(cell[i]);
    if (c == '\r' || c == '\n' || c == '\t') {
      if (c == '\r' && i + 1 < cell.size() && cell[i + 1] == '\n') ++i;
      out.push_back(' ');
    } else if (c < 0x20) {
      if (dropped->empty()) {
        static const char kHex[] = "0123456789ABCDEF";
        *dropped = std::string("U+00") + kHex[c >> 4] + kHex[c & 15];
      }
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return std::string(trimBlanks(out));
}

Escapes escapesIn(std::string_view text) {
  Escapes e;
  // Each backslash pairs with the byte after it: in \\n the pair is \\,
  // and the n is text.
  for (std::size_t i = text.find('\\'); i != std::string_view::npos; i = text.find('\\', i + 2)) {
    e.any = true;
    const char c = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c != 'n' && c != 't' && c != 'r' && c != '\\') e.stray = true;
    if (c == 'n' || c == 't') e.lineBreakOrTab = true;
  }
  return e;
}

bool onlyEscapes(std::string_view text) {
  const Escapes e = escapesIn(text);
  return e.any && !e.stray;
}

std::string withoutEscapes(std::string_view cell) {
  std::string out;
  out.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == '\\' && i + 1 < cell.size()) {
      const char c = cell[++i];
      out.push_back(c == '\\' ? '\\' : ' ');
    } else {
      out.push_back(cell[i]);
    }
  }
  return std::string(trimBlanks(out));
}

std::string_view lostLetters(std::string_view cell) {
  const std::size_t start = cell.find("??");
  if (start == std::string_view::npos) {
    const bool all = !cell.empty() && cell.find_first_not_of('?') == std::string_view::npos;
    return all ? cut(cell) : std::string_view();
  }
  std::size_t end = start;
  while (end < cell.size() && cell[end] == '?') ++end;
  return cut(cell.substr(start, end - start));
}
