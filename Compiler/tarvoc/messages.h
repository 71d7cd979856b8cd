// The messages that more than one program prints, each followed by the
// file's name.
#ifndef TARVOC_MESSAGES_H_
#define TARVOC_MESSAGES_H_

#include <string>
#include <string_view>

inline constexpr std::string_view kCantOpenFile = "  can't open file: ";
inline constexpr std::string_view kCantReadFile = "error: can't read file - ";
inline constexpr std::string_view kUtf16List = "error: word list is UTF-16 text - ";
inline constexpr std::string_view kUtf32List = "error: word list is UTF-32 text - ";
inline constexpr std::string_view kCrLineEnds = "error: word list has CR line ends - ";
inline constexpr std::string_view kNotEnoughMemory = "error: not enough memory - ";

// `word` as our own messages quote it: whole up to 64 bytes, else its first
// 64 bytes (fewer, to end before a UTF-8 character that byte 65 is inside
// of), "..." and " (N bytes)", so that a huge word cannot flood a log.
std::string shownWord(std::string_view word);

#endif  // TARVOC_MESSAGES_H_
