#include "text_fields.h"

namespace {

// NUL is deliberately absent; the explicit length keeps it out of the set.
constexpr std::string_view kBlanks(" \a\b\f\n\r\t\v", 8);

bool isDelimiter(std::string_view delimiters, char c) {
  return delimiters.find(c) != std::string_view::npos;
}

}  // namespace

bool isBlank(char c) { return kBlanks.find(c) != std::string_view::npos; }

std::string_view trimBlanks(std::string_view s) {
  const std::size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::string_view();
  const std::size_t last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

std::size_t findFieldStart(std::string_view delimiters, std::string_view s,
                           std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t count = 0; count < n;) {
    while (pos < s.size() && isDelimiter(delimiters, s[pos])) ++pos;
    if (pos == s.size()) break;
    if (++count == n) return pos;
    while (pos < s.size() && !isDelimiter(delimiters, s[pos])) ++pos;
  }
  return std::string_view::npos;
}

std::string_view getField(std::string_view delimiters, std::size_t n,
                          std::string_view s) {
  const std::size_t start = findFieldStart(delimiters, s, n);
  if (start == std::string_view::npos) return std::string_view();
  std::size_t end = start;
  while (end < s.size() && !isDelimiter(delimiters, s[end])) ++end;
  return s.substr(start, end - start);
}
