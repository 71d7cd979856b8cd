#include "text_fields.h"

#include <algorithm>

namespace {

// In their plain form, find_first_of and find_first_not_of, which call
// memchr for each byte they test: that made a run on merged lesson files
// about 25% longer. A set is tested by a loop, and a single delimiter, as a
// list's TAB, is found by one memchr.
bool isDelimiter(std::string_view delimiters, char c) {
  for (const char d : delimiters) {
    if (d == c) return true;
  }
  return false;
}

// The first delimiter at or after `pos`, or the end of `s`.
std::size_t fieldEnd(std::string_view delimiters, std::string_view s, std::size_t pos) {
  if (delimiters.size() == 1) return std::min(s.find(delimiters[0], pos), s.size());
  while (pos < s.size() && !isDelimiter(delimiters, s[pos])) ++pos;
  return pos;
}

}  // namespace

bool isBlank(char c) {
  switch (c) {
    case ' ': case '\a': case '\b': case '\f': case '\n': case '\r': case '\t': case '\v':
      return true;
    default:
      return false;
  }
}

std::string_view trimBlanks(std::string_view s) {
  std::size_t first = 0;
  std::size_t end = s.size();
  while (first < end && isBlank(s[first])) ++first;
  while (end > first && isBlank(s[end - 1])) --end;
  return s.substr(first, end - first);
}

std::size_t findFieldStart(std::string_view delimiters, std::string_view s,
                           std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t count = 0; count < n;) {
    while (pos < s.size() && isDelimiter(delimiters, s[pos])) ++pos;
    if (pos == s.size()) break;
    if (++count == n) return pos;
    pos = fieldEnd(delimiters, s, pos);
  }
  return std::string_view::npos;
}

std::string_view getField(std::string_view delimiters, std::size_t n,
                          std::string_view s) {
  const std::size_t start = findFieldStart(delimiters, s, n);
  if (start == std::string_view::npos) return std::string_view();
  return s.substr(start, fieldEnd(delimiters, s, start) - start);
}
