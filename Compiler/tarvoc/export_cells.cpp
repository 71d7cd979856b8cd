#include "export_cells.h"

#include <algorithm>
#include <cstring>

#include "export_rows.h"
#include "export_text.h"
#include "text_fields.h"

namespace {

bool startsIgnoringCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && equalsIgnoringCase(s.substr(0, prefix.size()), prefix);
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
// The named entities a flashcard app writes, and the character each stands
// for: &nbsp; as a plain space, as the sheet showed it.
const struct {
  const char* name;
  char32_t character;
} kEntities[] = {{"&nbsp;", 0x20}, {"&amp;", 0x26}, {"&lt;", 0x3c}, {"&gt;", 0x3e}, {"&quot;", 0x22}};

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

std::string_view reportCut(std::string_view s) { return s.substr(0, 40); }

const char* invisibleAt(std::string_view field, bool atEnd) {
  // Each is beyond ASCII at both its ends.
  if (field.empty() || static_cast<unsigned char>(atEnd ? field.back() : field.front()) < 0x80) return nullptr;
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
    // Each invisible is beyond ASCII at both its ends.
    if (trimmed.empty() || (static_cast<unsigned char>(trimmed.front()) < 0x80 &&
                            static_cast<unsigned char>(trimmed.back()) < 0x80)) {
      return trimmed;
    }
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

bool isColumnName(std::string_view cell) {
  cell = withoutQuotes(cell);
  for (const char* name : kColumnNames) {
    if (equalsIgnoringCase(cell, name)) return true;
  }
  // The names R gives a sheet read without them (V1, V2, ...), and pandas
  // a column without one (Unnamed: 0).
  const auto number = [](std::string_view digits) {
    return !digits.empty() && digits.size() <= 4 &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (cell.size() > 1 && cell[0] == 'V' && number(cell.substr(1))) return true;
  return cell.substr(0, 9) == "Unnamed: " && number(cell.substr(9));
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

std::string_view markupIn(std::string_view cell) {
  const auto upTo = [&cell](std::size_t start, char end) {
    const std::size_t found = cell.find(end, start);
    const std::size_t stop = found == std::string_view::npos ? cell.size() : found + 1;
    return reportCut(cell.substr(start, stop - start));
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
      for (const auto& entity : kEntities) {
        const std::size_t length = std::strlen(entity.name);
        if (at.substr(0, length) == entity.name) return at.substr(0, length);
      }
      if (at.size() > 2 && at[1] == '#') {
        const bool hex = at.size() > 3 && (at[2] == 'x' || at[2] == 'X');
        std::size_t k = hex ? 3 : 2;
        const std::size_t digits = k;
        while (k < at.size() && (hex ? isHex(at[k]) : isDigit(at[k]))) ++k;
        if (k > digits && k < at.size() && at[k] == ';') return reportCut(at.substr(0, k + 1));
      }
    } else if (at[0] == '[' && at.substr(0, 7) == "[sound:") {
      return upTo(i, ']');
    } else if (at[0] == '{' && at.substr(0, 3) == "{{c") {
      std::size_t k = 3;
      while (k < at.size() && isDigit(at[k])) ++k;
      if (k > 3 && at.substr(k, 2) == "::") return reportCut(at.substr(0, k + 2));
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
      bool named = false;
      for (const auto& e : kEntities) {
        if (piece == e.name) {
          appendUtf8(e.character, &out);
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
  if (std::none_of(cell.begin(), cell.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
    return std::string(trimBlanks(cell));
  }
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

std::string_view lostLetters(std::string_view cell, bool inWords) {
  const std::size_t start = cell.find("??");
  if (start != std::string_view::npos) {
    std::size_t end = start;
    while (end < cell.size() && cell[end] == '?') ++end;
    return reportCut(cell.substr(start, end - start));
  }
  if (!cell.empty() && cell.find_first_not_of('?') == std::string_view::npos) return reportCut(cell);
  if (!inWords) return std::string_view();
  // A '?' before a letter stands in a word for one: l'?uf, ?d?b?o.
  const auto letter = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
  };
  for (std::size_t i = cell.find('?'); i != std::string_view::npos; i = cell.find('?', i + 1)) {
    if (i + 1 == cell.size() || !letter(cell[i + 1])) continue;
    // The word it stands in.
    std::size_t first = i;
    while (first > 0 && !isBlank(cell[first - 1])) --first;
    std::size_t last = i;
    while (last < cell.size() && !isBlank(cell[last])) ++last;
    return reportCut(cell.substr(first, last - first));
  }
  return std::string_view();
}
