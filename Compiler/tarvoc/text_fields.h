// Byte-string helpers that split a word list line into trimmed fields.
#ifndef TARVOC_TEXT_FIELDS_H_
#define TARVOC_TEXT_FIELDS_H_

#include <cstddef>
#include <string>
#include <string_view>

// Returns `s` without blank bytes at either end. The blanks are space, BEL,
// BS, FF, LF, CR, TAB and VT; NUL and bytes of 0x80 and above are not blanks.
std::string trimBlanks(const std::string& s);

// True for the eight blank bytes, by table: the hot path's blank test.
struct BlankTable {
  bool blank[256] = {};
  constexpr BlankTable() {
    for (unsigned char c : {' ', '\a', '\b', '\f', '\n', '\r', '\t', '\v'}) {
      blank[c] = true;
    }
  }
  constexpr bool operator()(char c) const {
    return blank[static_cast<unsigned char>(c)];
  }
};
inline constexpr BlankTable isBlank;

// trimBlanks for the hot path: the same bytes, as a view into `s`.
inline std::string_view trimmedView(std::string_view s) {
  std::size_t first = 0;
  std::size_t end = s.size();
  while (first < end && isBlank(s[first])) ++first;
  while (end > first && isBlank(s[end - 1])) --end;
  // Not substr: its bounds check, which cannot fail here, costs per line.
  return std::string_view(s.data() + first, end - first);
}

// Returns the position of the first byte of field `n` of `s` (counted from
// 1), or std::string::npos when `s` has fewer than `n` fields or `n` is 0.
// A field is a maximal run of bytes not in `delimiters`, so runs of
// delimiters never make an empty field.
std::size_t findFieldStart(const std::string& delimiters, const std::string& s,
                           std::size_t n);

// Returns field `n` of `s`, or an empty string when there is no such field.
std::string getField(const std::string& delimiters, std::size_t n,
                     const std::string& s);

#endif  // TARVOC_TEXT_FIELDS_H_
