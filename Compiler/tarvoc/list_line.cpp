#include "list_line.h"

#include "text_fields.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xef\xbb\xbf";

// looksLikeUtf16 for one byte order: `zeroSide` is 1 when a unit's high byte
// comes second (little-endian), 0 when it comes first.
bool looksLikeUtf16(std::string_view head, std::size_t zeroSide) {
  const std::size_t otherSide = 1 - zeroSide;
  std::size_t nulsOnZeroSide = 0;
  std::size_t nulsOnOtherSide = 0;
  bool tabOrLf = false;
  // Up to the first LF byte: the end of the first line in any encoding but
  // UTF-16's rare characters with a 0x0A byte.
  for (std::size_t i = 0; i + 1 < head.size(); i += 2) {
    const char low = head[i + otherSide];
    const bool zeroHigh = head[i + zeroSide] == '\0';
    nulsOnZeroSide += zeroHigh;
    nulsOnOtherSide += low == '\0';
    if (zeroHigh && (low == '\t' || low == '\n')) tabOrLf = true;
    if (low == '\n' || head[i + zeroSide] == '\n') break;
  }
  return tabOrLf && nulsOnZeroSide >= 2 && nulsOnZeroSide > nulsOnOtherSide;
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

bool looksLikeUtf16(std::string_view head) {
  // What one block of reading sees, so that a writer can ask the same.
  head = head.substr(0, kHeadBytes);
  return looksLikeUtf16(head, 1) || looksLikeUtf16(head, 0);
}

std::size_t loneCrEnd(std::string_view rawLine) {
  const std::string_view text = trimBlanks(rawLine);
  return static_cast<std::size_t>(text.data() + text.size() - rawLine.data());
}

std::size_t loneCrsIn(std::string_view rawLine) {
  const std::string_view upToText = rawLine.substr(0, loneCrEnd(rawLine));
  std::size_t crs = 0;
  for (std::size_t cr = upToText.find('\r'); cr != std::string_view::npos; cr = upToText.find('\r', cr + 1)) ++crs;
  return crs;
}

bool onlyEndMarkTail(std::string_view bytes) {
  for (const char c : bytes) {
    if (c != kEndMark && !isBlank(c)) return false;
  }
  return true;
}

namespace {

bool loadsBack(std::string_view field) {
  if (field.empty()) return true;
  if (isBlank(field.front()) || isBlank(field.back())) return false;
  // A CR anywhere but at an end, where it is a blank, is a lone one, which
  // refuses the list; so is a NUL.
  static constexpr char kBreaking[] = {'\t', '\n', '\r', '\0', kEndMark};
  return field.find_first_of(std::string_view(kBreaking, sizeof kBreaking)) == std::string_view::npos;
}

}  // namespace

bool loadsBackAs(std::string_view word, std::string_view translation) {
  return !word.empty() && loadsBack(word) && loadsBack(translation);
}

void appendListLine(std::string_view word, std::string_view translation, std::string* out) {
  if (byteOrderMarkOf(word) == ByteOrderMark::kUtf8) *out += kUtf8Mark;
  *out += word;
  *out += "\t\t\t";
  *out += translation;
  *out += '\n';
}

void markAsUtf8IfNeeded(std::string* text) {
  // Such a start would lose its bytes, or the whole list, when read back. A
  // UTF-8 mark there is appendListLine's own, for a word that starts so.
  const ByteOrderMark mark = byteOrderMarkOf(*text);
  if (mark == ByteOrderMark::kUtf16 || mark == ByteOrderMark::kUtf32 || (mark == ByteOrderMark::kNone && looksLikeUtf16(*text))) {
    text->insert(0, kUtf8Mark);
  }
}
