#include "list_line.h"

#include "line_reader.h"
#include "text_fields.h"

std::size_t loneCrsIn(std::string_view rawLine) {
  // Every CR before the last byte that is not blank has one after it.
  const std::string_view text = trimBlanks(rawLine);
  const std::string_view upToText = rawLine.substr(0, static_cast<std::size_t>(text.data() + text.size() - rawLine.data()));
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
  return field.find_first_of(std::string_view("\t\n\x1a", 3)) == std::string_view::npos;
}

}  // namespace

bool loadsBackAs(std::string_view word, std::string_view translation) {
  return !word.empty() && loadsBack(word) && loadsBack(translation);
}

void appendWordListLine(const WordList& list, std::size_t i, std::string* out) {
  *out += list.word(i);
  *out += "\t\t\t";
  *out += list.translation(i);
  *out += '\n';
}

void markAsUtf8IfNeeded(std::string* text) {
  // Such a start would lose its bytes, or the whole list, when read back.
  if (byteOrderMarkOf(*text) != ByteOrderMark::kNone || looksLikeUtf16(*text)) text->insert(0, "\xef\xbb\xbf");
}

void appendWordListText(const WordList& list, std::string* out) {
  for (std::size_t i = 0; i < list.size(); ++i) appendWordListLine(list, i, out);
  markAsUtf8IfNeeded(out);
}
