#include "text_fields.h"

namespace {

// NUL is deliberately absent; the explicit length keeps it out of the set.
const std::string kBlanks(" \a\b\f\n\r\t\v", 8);

bool isDelimiter(const std::string& delimiters, char c) {
  return delimiters.find(c) != std::string::npos;
}

}  // namespace

std::string trimBlanks(const std::string& s) {
  const std::size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string::npos) return std::string();
  const std::size_t last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

std::size_t findFieldStart(const std::string& delimiters, const std::string& s,
                           std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t count = 0; count < n;) {
    while (pos < s.size() && isDelimiter(delimiters, s[pos])) ++pos;
    if (pos == s.size()) break;
    if (++count == n) return pos;
    while (pos < s.size() && !isDelimiter(delimiters, s[pos])) ++pos;
  }
  return std::string::npos;
}

std::string getField(const std::string& delimiters, std::size_t n,
                     const std::string& s) {
  const std::size_t start = findFieldStart(delimiters, s, n);
  if (start == std::string::npos) return std::string();
  std::size_t end = start;
  while (end < s.size() && !isDelimiter(delimiters, s[end])) ++end;
  return s.substr(start, end - start);
}
