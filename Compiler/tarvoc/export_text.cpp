#include "export_text.h"

#include <algorithm>
#include <cctype>

#include "export_codepage.h"
#include "list_format.h"
#include "platform.h"

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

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

std::size_t codePointAt(std::string_view text, std::size_t n) {
  for (std::size_t b = 0, points = 0; b < text.size(); ++b) {
    if ((static_cast<unsigned char>(text[b]) & 0xc0) == 0x80) continue;
    if (points++ == n) return b;
  }
  return text.size();
}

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

namespace {

// UTF-16 (`unit` 2) or UTF-32 (4) in one byte order as UTF-8; a unit cut
// short, an unpaired surrogate or a value past U+10FFFF is U+FFFD.
std::string fromUnits(std::string_view bytes, std::size_t unit, bool littleEndian, std::vector<std::size_t>* replaced) {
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
    if ((c >= 0xd800 && c <= 0xdfff) || c > 0x10ffff) {
      c = kReplacement;
      replaced->push_back(out.size());
    }
    appendUtf8(c, &out);
  }
  // A last unit cut short is said apart, as the file cut short.
  return out;
}

std::string fromTable(std::string_view bytes, const std::array<char32_t, 256>& table,
                      std::vector<std::size_t>* replaced = nullptr) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (const char byte : bytes) {
    char32_t c = table[static_cast<unsigned char>(byte)];
    // No text holds a C1 control; a code page that leaves a byte undefined
    // gives one on some systems and fails on others.
    if ((c >= 0x80 && c <= 0x9f) || c == kReplacement) {
      c = kReplacement;
      if (replaced != nullptr) replaced->push_back(out.size());
    }
    appendUtf8(c, &out);
  }
  return out;
}

std::string upper(std::string_view name) {
  std::string s(name);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// True when most lines beyond ASCII are valid UTF-8: one bad byte among
// thousands of lines does not make the export another code page.
bool mostlyUtf8(std::string_view bytes) {
  std::size_t valid = 0;
  std::size_t beyondAscii = 0;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t lf = std::min(bytes.find('\n', start), bytes.size());
    const std::string_view line = bytes.substr(start, lf - start);
    if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
      ++beyondAscii;
      valid += isValidUtf8(line);
    }
    start = lf + 1;
  }
  return most(valid, beyondAscii);
}

// `bytes` as UTF-8 with each maximal run that is no valid UTF-8 as one
// U+FFFD; *replaced gets where each such U+FFFD starts in the text.
std::string repairedUtf8(std::string_view bytes, std::vector<std::size_t>* replaced) {
  std::string out;
  out.reserve(bytes.size() + 16);
  bool inBad = false;
  for (std::size_t i = 0; i < bytes.size();) {
    // The longest valid sequence at i is 1 to 4 bytes.
    std::size_t length = 0;
    for (std::size_t n = 1; n <= 4 && i + n <= bytes.size(); ++n) {
      if (isValidUtf8(bytes.substr(i, n))) {
        length = n;
        break;
      }
    }
    if (length == 0) {
      if (!inBad) {
        replaced->push_back(out.size());
        appendUtf8(kReplacement, &out);
      }
      inBad = true;
      ++i;
      continue;
    }
    inBad = false;
    out.append(bytes.substr(i, length));
    i += length;
  }
  return out;
}

// A code page's name as the report writes it: Windows-1251, KOI8-R.
std::string displayName(std::string_view page) {
  if (page.substr(0, 8) == "windows-") return "Windows-" + std::string(page.substr(8));
  if (page == "mac-roman") return "Mac Roman";
  return upper(page);
}

}  // namespace

const char* const kCodePageNames[] = {
    "windows-1250", "windows-1251", "windows-1252", "windows-1253", "windows-1254", "windows-1255",
    "windows-1256", "windows-1257", "windows-1258", "iso-8859-1", "iso-8859-2", "iso-8859-3",
    "iso-8859-4", "iso-8859-5", "iso-8859-6", "iso-8859-7", "iso-8859-8", "iso-8859-9",
    "iso-8859-10", "iso-8859-11", "iso-8859-13", "iso-8859-14", "iso-8859-15", "iso-8859-16",
    "koi8-r", "koi8-u", "cp437", "cp850", "cp866", "mac-roman"};
const std::size_t kCodePageCount = sizeof kCodePageNames / sizeof kCodePageNames[0];

const char kUtf8Name[] = "utf-8";

namespace {

// A code page's name without case, '-', '_' or spaces: "cp1251", "latin1".
std::string squeezed(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (c == '-' || c == '_' || c == ' ') continue;
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

}  // namespace

const char* codePageNamed(std::string_view name) {
  const std::string wanted = squeezed(name);
  if (wanted == "utf8") return kUtf8Name;
  for (const char* known : kCodePageNames) {
    if (squeezed(known) == wanted) return known;
  }
  // The other names systems and programs give them.
  static const struct {
    const char* alias;
    const char* page;
  } kAliases[] = {
      {"latin1", "iso-8859-1"},    {"latin2", "iso-8859-2"},   {"latin3", "iso-8859-3"},
      {"latin4", "iso-8859-4"},    {"latin5", "iso-8859-9"},   {"latin6", "iso-8859-10"},
      {"latin7", "iso-8859-13"},   {"latin8", "iso-8859-14"},  {"latin9", "iso-8859-15"},
      {"latin10", "iso-8859-16"},  {"cyrillic", "iso-8859-5"}, {"greek", "iso-8859-7"},
      {"ibm437", "cp437"},         {"ibm850", "cp850"},        {"ibm866", "cp866"},
      {"437", "cp437"},            {"850", "cp850"},           {"866", "cp866"},
      {"macintosh", "mac-roman"},  {"mac", "mac-roman"},       {"xmacroman", "mac-roman"},
      {"ansi", "windows-1252"},
  };
  for (const auto& a : kAliases) {
    if (wanted == a.alias) return a.page;
  }
  // cp1251, win1251, windows1251, 1251.
  for (const char* prefix : {"cp", "win", "windows", ""}) {
    const std::string p = prefix;
    if (wanted.compare(0, p.size(), p) != 0) continue;
    const std::string number = wanted.substr(p.size());
    for (const char* known : kCodePageNames) {
      if (std::string_view(known).substr(0, 8) == "windows-" && number == std::string_view(known).substr(8)) return known;
    }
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
  const bool utf8 = codePage != nullptr && std::string_view(codePage) == kUtf8Name;
  const auto wide = [&](std::string_view units, std::size_t unit, const char* name, const char* how) {
    d.converted = fromUnits(units, unit, littleEndian, &d.replaced);
    d.readAs = std::string(name) + (littleEndian ? " LE (" : " BE (") + how + ")";
    d.replacedWhat = std::string("not valid ") + name + ": read with U+FFFD for a lone surrogate or a value past U+10FFFF";
    d.cutShort = units.size() % unit;
  };
  d.replacedWhat = "not valid UTF-8: read with U+FFFD for the bytes that are no character";
  if (mark == ByteOrderMark::kUtf32) {
    littleEndian = bytes[0] == '\xff';
    wide(bytes.substr(4), 4, "UTF-32", "its byte order mark");
  } else if (mark == ByteOrderMark::kUtf16) {
    littleEndian = bytes[0] == '\xff';
    wide(bytes.substr(2), 2, "UTF-16", "its byte order mark");
  } else if (mark == ByteOrderMark::kUtf8) {
    d.bytes = bytes.substr(3);
    d.asIs = true;
    d.readAs = "UTF-8 (its byte order mark)";
  } else if (looksLikeUtf32(bytes, &littleEndian)) {
    wide(bytes, 4, "UTF-32", "no byte order mark");
  } else if (looksLikeUtf16(bytes, &littleEndian)) {
    wide(bytes, 2, "UTF-16", "no byte order mark");
  } else if ((codePage == nullptr || utf8) && isValidUtf8(bytes)) {
    d.bytes = bytes;
    d.asIs = true;
    d.readAs = utf8 ? "UTF-8 (--encoding)" : "UTF-8";
  } else if (utf8 || (codePage == nullptr && mostlyUtf8(bytes))) {
    d.converted = repairedUtf8(bytes, &d.replaced);
    d.readAs = utf8 ? "UTF-8 (--encoding)" : "UTF-8";
  } else {
    const CodePageGuess guess =
        codePage != nullptr ? CodePageGuess() : guessCodePage(bytes, platform::systemCodePage());
    const char* page = codePage != nullptr ? codePage : guess.page;
    std::array<char32_t, 256> table;
    if (!platform::codePageTable(page, &table)) {
      d.ok = false;
      d.readAs = upper(page);
      return d;
    }
    d.converted = fromTable(bytes, table, &d.replaced);
    d.replacedWhat = "a byte that " + displayName(page) + " has no character for: read as U+FFFD";
    d.codePage = true;
    d.closeCodePage = guess.close;
    if (codePage != nullptr) {
      d.readAs = upper(page) + " (--encoding)";
    } else if (std::string_view(page) == "windows-1252" && guess.close == nullptr) {
      d.readAs = "Windows-1252 (it is not UTF-8)";
    } else {
      d.readAs = displayName(page) + " (its letters are " + guess.script + " words; --encoding to choose another)";
    }
  }
  return d;
}

std::vector<bool> badLinesOf(std::string_view text, const std::vector<std::string_view>& lines,
                             const std::vector<std::size_t>& replaced) {
  std::vector<bool> bad;
  if (replaced.empty()) return bad;
  bad.assign(lines.size(), false);
  std::size_t line = 0;
  for (const std::size_t at : replaced) {
    while (line + 1 < lines.size() && static_cast<std::size_t>(lines[line + 1].data() - text.data()) <= at) ++line;
    if (line < bad.size()) bad[line] = true;
  }
  return bad;
}

bool isWideText(std::string_view head) {
  head = head.substr(0, LineReader::kBlockBytes);
  const ByteOrderMark mark = byteOrderMarkOf(head);
  bool littleEndian;
  return mark == ByteOrderMark::kUtf16 || mark == ByteOrderMark::kUtf32 || looksLikeUtf16(head) ||
         looksLikeUtf32(head, &littleEndian);
}

bool endsInLoneLf(std::string_view line, std::string_view text) {
  const std::size_t end = static_cast<std::size_t>(line.data() + line.size() - text.data());
  return end < text.size() && text[end] == '\n';
}

LineEnds lineEndsOf(std::string_view text) {
  if (hasCrLineEnds(text)) return LineEnds::kCr;
  std::size_t crlf = 0;
  std::size_t lf = 0;
  for (std::size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1)) {
    ++(i > 0 && text[i - 1] == '\r' ? crlf : lf);
  }
  return lf > 0 && most(crlf, crlf + lf) ? LineEnds::kCrLf : LineEnds::kLf;
}

std::vector<std::string_view> linesOf(std::string_view text, LineEnds ends) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = start;
    for (; end < text.size(); ++end) {
      const char c = text[end];
      const bool beforeLf = end + 1 < text.size() && text[end + 1] == '\n';
      if (ends == LineEnds::kCr && c == '\r' && !beforeLf) break;
      if (c == '\n') break;
    }
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}
