// Byte-string helpers that split a word list line into trimmed fields.
#ifndef TARVOC_TEXT_FIELDS_H_
#define TARVOC_TEXT_FIELDS_H_

#include <cstddef>
#include <string_view>

// True for the eight blank bytes: space, BEL, BS, FF, LF, CR, TAB and VT.
// NUL and bytes of 0x80 and above are not blanks.
bool isBlank(char c);

// `s` without blank bytes at either end, as a view into `s`.
std::string_view trimBlanks(std::string_view s);

// The position of the first byte of field `n` of `s` (counted from 1), or
// std::string_view::npos when `s` has fewer than `n` fields or `n` is 0. A
// field is a maximal run of bytes not in `delimiters`, so runs of
// delimiters never make an empty field.
std::size_t findFieldStart(std::string_view delimiters, std::string_view s,
                           std::size_t n);

// Field `n` of `s`, as a view into `s`; empty when there is no such field.
std::string_view getField(std::string_view delimiters, std::size_t n,
                          std::string_view s);

#endif  // TARVOC_TEXT_FIELDS_H_
