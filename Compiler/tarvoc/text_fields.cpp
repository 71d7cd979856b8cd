#include "text_fields.h"

#include <algorithm>

namespace {

// A loop, not find(): the library's find calls memchr for each byte
// tested, which made a run's reading six times as long.
bool isDelimiter(std::string_view delimiters, char c) {
  for (const char d : delimiters) {
    if (d == c) return true;
  }
  return false;
}

// The first delimiter at or after `pos`, or the end of `s`. One delimiter,
// the word list's TAB, is a single search: half of reading a list was
// testing the bytes of its fields one by one.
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
