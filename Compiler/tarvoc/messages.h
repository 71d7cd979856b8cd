// The messages that more than one program prints, each followed by the
// file's name.
#ifndef TARVOC_MESSAGES_H_
#define TARVOC_MESSAGES_H_

#include <string>
#include <string_view>

#include "line_reader.h"
#include "report.h"

inline constexpr std::string_view kCantOpenFile = "  can't open file: ";
inline constexpr std::string_view kUtf16List = "error: word list is UTF-16 text - ";
inline constexpr std::string_view kUtf32List = "error: word list is UTF-32 text - ";
inline constexpr std::string_view kNotEnoughMemory = "error: not enough memory - ";

// True when `reader`, done with and `loaded` (loadWordList's result), read
// the list named `source` whole, lines that end in LF. Else false, with
// "error: can't read file - " or "error: word list has CR line ends - " and
// the name written to `out`.
bool readWhole(const std::string& source, const LineReader& reader, bool loaded, Report* out);

// `word` as our own messages quote it: whole up to 64 bytes, else its first
// 64 bytes (fewer, to end before a UTF-8 character that byte 65 is inside
// of), "..." and " (N bytes)", so that a huge word cannot flood a log.
std::string shownWord(std::string_view word);

#endif  // TARVOC_MESSAGES_H_
