#include "list_format.h"

#include <cstdint>

#include "word_table.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xef\xbb\xbf";

// looksLikeUtf16 for one byte order: `zeroSide` is 1 when a unit's high byte
// comes second (little-endian), 0 when it comes first.
bool looksLikeUtf16InOrder(std::string_view head, std::size_t zeroSide) {
  const std::size_t otherSide = 1 - zeroSide;
  std::size_t nulsOnZeroSide = 0;
  std::size_t nulsOnOtherSide = 0;
  bool tabOrLf = false;
  // Up to the first LF byte: the end of the first line in any encoding but
  // UTF-16's rare characters with a 0x0A byte.
  std::size_t units = 0;
  bool lineEnded = false;
  for (std::size_t i = 0; i + 1 < head.size(); i += 2) {
    const char low = head[i + otherSide];
    const bool zeroHigh = head[i + zeroSide] == '\0';
    ++units;
    nulsOnZeroSide += zeroHigh;
    nulsOnOtherSide += low == '\0';
    if (zeroHigh && (low == '\t' || low == '\n')) tabOrLf = true;
    if (low == '\n' || head[i + zeroSide] == '\n') {
      lineEnded = true;
      break;
    }
  }
  // A first line longer than the head shows its units' zero bytes alone.
  const bool shown = tabOrLf || (!lineEnded && nulsOnZeroSide * 2 > units);
  return shown && nulsOnZeroSide >= 2 && nulsOnZeroSide > nulsOnOtherSide;
}

// looksLikeUtf32 for one byte order.
bool looksLikeUtf32InOrder(std::string_view head, bool littleEndian) {
  std::size_t units = 0;
  bool tabOrLf = false;
  for (std::size_t i = 0; i + 3 < head.size(); i += 4) {
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      value = (value << 8) | static_cast<unsigned char>(head[i + (littleEndian ? 3 - k : k)]);
    }
    if (value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff) || value == 0) return false;
    ++units;
    if (value == '\t') tabOrLf = true;
    if (value == '\n') {
      tabOrLf = true;
      break;
    }
  }
  return tabOrLf && units >= 2;
}

}  // namespace

ByteOrderMark byteOrderMarkOf(std::string_view bytes) {
  const std::string_view head = bytes.substr(0, 4);
  if (head == std::string_view("\xff\xfe\0\0", 4) || head == std::string_view("\0\0\xfe\xff", 4)) {
    return ByteOrderMark::kUtf32;
  }
  if (head.substr(0, 2) == "\xff\xfe" || head.substr(0, 2) == "\xfe\xff") return ByteOrderMark::kUtf16;
  if (head.substr(0, 3) == "\xef\xbb\xbf") return ByteOrderMark::kUtf8;
  return ByteOrderMark::kNone;
}

bool looksLikeUtf32(std::string_view head, bool* littleEndian) {
  head = head.substr(0, LineReader::kBlockBytes);
  *littleEndian = looksLikeUtf32InOrder(head, true);
  return *littleEndian || looksLikeUtf32InOrder(head, false);
}

bool looksLikeUtf16(std::string_view head) {
  // What one block of reading sees, so that a writer can ask the same.
  head = head.substr(0, LineReader::kBlockBytes);
  return looksLikeUtf16InOrder(head, 1) || looksLikeUtf16InOrder(head, 0);
}

bool looksLikeUtf16(std::string_view head, bool* littleEndian) {
  head = head.substr(0, LineReader::kBlockBytes);
  *littleEndian = looksLikeUtf16InOrder(head, 1);
  return *littleEndian || looksLikeUtf16InOrder(head, 0);
}

std::size_t loneCrEnd(std::string_view rawLine) {
  const std::string_view text = trimBlanks(rawLine);
  return static_cast<std::size_t>(text.data() + text.size() - rawLine.data());
}

namespace {

// The CRs of `rawLine` before `textEnd`, where its text ends: its lone ones.
std::size_t crsBefore(std::string_view rawLine, std::size_t textEnd) {
  const std::string_view upToText = rawLine.substr(0, textEnd);
  std::size_t crs = 0;
  for (std::size_t cr = upToText.find('\r'); cr != std::string_view::npos; cr = upToText.find('\r', cr + 1)) ++crs;
  return crs;
}

// The number of lone CRs in `rawLine`.
std::size_t loneCrsIn(std::string_view rawLine) { return crsBefore(rawLine, loneCrEnd(rawLine)); }

}  // namespace

bool hasCrLineEnds(std::string_view text) {
  std::size_t loneCrs = 0;
  std::size_t lineFeeds = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t lf = text.find('\n', start);
    const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
    loneCrs += loneCrsIn(text.substr(start, end - start));
    lineFeeds += lf != std::string_view::npos;
    start = end + 1;
  }
  return hasCrLineEnds(loneCrs, lineFeeds);
}


namespace {

bool loadsBack(std::string_view field) {
  if (field.empty()) return true;
  if (isBlank(field.front()) || isBlank(field.back())) return false;
  // A CR anywhere but at an end, where it is a blank, is a lone one, which
  // refuses the list; so is a NUL.
  static constexpr char kBreaking[] = {'\t', '\n', '\r', '\0', LineReader::kEndMark};
  return field.find_first_of(std::string_view(kBreaking, sizeof kBreaking)) == std::string_view::npos;
}

}  // namespace

bool loadsBackAs(std::string_view word, std::string_view translation) {
  return !word.empty() && loadsBack(word) && loadsBack(translation);
}

bool nextListLine(LineReader* reader, std::string_view* raw, std::string_view* line, ReadFacts* facts) {
  while (reader->nextLine(line)) {
    *raw = reader->rawLine();
    if (raw->substr(0, kUtf8Mark.size()) == kUtf8Mark) {
      raw->remove_prefix(kUtf8Mark.size());
      *line = trimBlanks(*raw);
      if (line->empty()) continue;
    }
    // The trimmed line ends where the raw line's text does.
    const std::size_t crs = crsBefore(*raw, static_cast<std::size_t>(line->data() + line->size() - raw->data()));
    if (crs > 0 && facts->firstLoneCrLine == 0) facts->firstLoneCrLine = reader->lineNumber();
    facts->loneCrs += crs;
    return true;
  }
  facts->lineFeeds = reader->lineFeeds();
  return false;
}

namespace {

// True when `bytes`, all that follows an end mark, is nothing but blanks and
// further marks: the mark then ends the list quietly. Anything else after
// it is text that a list must not lose.
bool onlyEndMarkTail(std::string_view bytes) {
  for (const char c : bytes) {
    if (c != LineReader::kEndMark && !isBlank(c)) return false;
  }
  return true;
}

}  // namespace

void readAfterEndMark(LineReader* reader, ReadFacts* facts) {
  std::string_view bytes;
  while (reader->nextAfterEndMark(&bytes)) {
    facts->textAfterEndMark = facts->textAfterEndMark || !onlyEndMarkTail(bytes);
    // Text after the mark refuses the list, and the rest, maybe endless,
    // need not be read; but a file's rest may still say that it is no text.
    if (facts->textAfterEndMark && (reader->sawNul() || !reader->isRegularFile())) break;
  }
  facts->nul = facts->nul || reader->sawNul();
}

ListRefusal refusalAtOpen(std::string_view head, bool headIsWhole) {
  // A table copied beside the lists and compiled would replace words.bin
  // with a few entries of its index bytes.
  WordList table;
  if ((headIsWhole && readWordTable(head, &table).ok()) || startsAsWordTable(head)) return ListRefusal::kWordTable;
  // An .xls, or a program, may start with bytes that read as UTF-16; it is
  // no text at all.
  if (documentOf(head) != Document::kNone || isProgram(head)) return ListRefusal::kNotText;
  switch (byteOrderMarkOf(head)) {
    case ByteOrderMark::kUtf16:
      return ListRefusal::kUtf16;
    case ByteOrderMark::kUtf32:
      return ListRefusal::kUtf32;
    case ByteOrderMark::kUtf8:
      return ListRefusal::kNone;
    case ByteOrderMark::kNone:
      break;
  }
  bool littleEndian;
  if (looksLikeUtf32(head, &littleEndian)) return ListRefusal::kUtf32;
  return looksLikeUtf16(head) ? ListRefusal::kUtf16 : ListRefusal::kNone;
}

namespace {

// `head` starts with `signature` and holds a NUL in the `size` bytes after
// it, as each such format's header does: a list that starts with the same
// bytes but holds no NUL stays a list, as its cleaned copy must.
bool startsAs(std::string_view head, std::string_view signature, std::size_t size) {
  return head.substr(0, signature.size()) == signature &&
         head.substr(signature.size(), size).find('\0') != std::string_view::npos;
}

}  // namespace

Document documentOf(std::string_view head) {
  // A local header's version and flags: "PK\3\4\x14\0".
  if (startsAs(head, std::string_view("PK\x03\x04", 4), 26)) return Document::kZip;
  if (startsAs(head, std::string_view("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8), 16)) return Document::kOle2;
  return Document::kNone;
}

bool isProgram(std::string_view head) {
  return startsAs(head, "\x7f" "ELF", 12) || startsAs(head, "MZ", 62);
}

Failure openList(const std::string& source, LineReader* reader, ListRefusal* refusal) {
  *refusal = ListRefusal::kNone;
  const Failure opened = reader->open(source);
  if (opened.ok()) *refusal = refusalAtOpen(reader->head(), reader->headIsWhole());
  return opened;
}

ListRefusal refusalOnceRead(const ReadFacts& facts, bool loaded) {
  if (!loaded) return ListRefusal::kCannotRead;
  if (facts.nul) return ListRefusal::kNotText;
  if (hasCrLineEnds(facts.loneCrs, facts.lineFeeds)) return ListRefusal::kCrLineEnds;
  // The reader cannot see a line end there: whatever follows the CR joins
  // the entry.
  if (facts.firstLoneCrLine != 0) return ListRefusal::kCrInside;
  if (facts.textAfterEndMark) return ListRefusal::kTextAfterEndMark;
  return ListRefusal::kNone;
}

std::string refusalMessage(ListRefusal refusal, const std::string& source, const ReadFacts& facts) {
  const char* what = "";
  switch (refusal) {
    case ListRefusal::kNone:
      return std::string();
    case ListRefusal::kCannotRead:
      return "error: can't read file - " + source;
    case ListRefusal::kWordTable:
      what = "is a word table";
      break;
    case ListRefusal::kUtf16:
      what = "is UTF-16 text";
      break;
    case ListRefusal::kUtf32:
      what = "is UTF-32 text";
      break;
    case ListRefusal::kNotText:
      what = "is not text";
      break;
    case ListRefusal::kCrLineEnds:
      what = "has CR line ends";
      break;
    case ListRefusal::kCrInside:
      return "error: word list has a CR inside line " + std::to_string(facts.firstLoneCrLine) + " - " + source;
    case ListRefusal::kTextAfterEndMark:
      what = "has text after a 0x1A end mark";
      break;
  }
  return std::string("error: word list ") + what + " - " + source;
}

namespace {

void appendListLine(std::string_view word, std::string_view translation, std::string* out) {
  // Reading takes one mark off each line.
  if (byteOrderMarkOf(word) == ByteOrderMark::kUtf8) *out += kUtf8Mark;
  *out += word;
  *out += "\t\t\t";
  *out += translation;
  *out += '\n';
}

// Puts a UTF-8 byte order mark before `text`, the start of a list (its
// first 64 KiB or more, or all of it), when reading would not take its first
// bytes for text: they start like a byte order mark of UTF-16 or UTF-32,
// look like UTF-16 or UTF-32, or begin as a word table does. Reading skips the mark
// and keeps the first word whole. A UTF-8 mark there is appendListLine's
// own, for a word that starts so.
void markAsUtf8IfNeeded(std::string* text) {
  const ByteOrderMark mark = byteOrderMarkOf(*text);
  if (mark == ByteOrderMark::kUtf8) return;
  bool littleEndian;
  if (mark != ByteOrderMark::kNone || ::looksLikeUtf16(*text) || looksLikeUtf32(*text, &littleEndian) ||
      startsAsWordTable(*text)) {
    text->insert(0, kUtf8Mark);
  }
}

}  // namespace

bool writeListText(const WordList& list, const std::function<bool(std::string_view)>& put) {
  // In pieces: the whole text at once would be the peak of a long list's
  // memory. The first is at least a head, so that its mark is decided on
  // what reading decides on.
  std::string text;
  bool first = true;
  for (std::size_t i = 0; i < list.size(); ++i) {
    appendListLine(list.word(i), list.translation(i), &text);
    if (text.size() >= LineReader::kBlockBytes || i + 1 == list.size()) {
      if (first) markAsUtf8IfNeeded(&text);
      first = false;
      if (!put(text)) return false;
      text.clear();
    }
  }
  return true;
}
