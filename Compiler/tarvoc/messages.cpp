/*
 * Settles whether a list was read whole and shortens long words for messages.
 */
#include "messages.h"

bool readWhole(const std::string& source, const LineReader& reader, bool loaded, Report* out) {
  if (!loaded) {
    out->line({"error: can't read file - ", source});
    return false;
  }
  if (reader.hasCrLineEnds()) {
    out->line({"error: word list has CR line ends - ", source});
    return false;
  }
  return true;
}

std::string shownWord(std::string_view word) {
  constexpr std::size_t kShown = 64;
  if (word.size() <= kShown) return std::string(word);
  // A three-byte character at offsets 63 to 65 moves the cut from 64 to 63; stray continuation
  // bytes move it no lower than 61.
  std::size_t cut = kShown;
  const auto continues = [&word](std::size_t k) {
    return (static_cast<unsigned char>(word[k]) & 0xc0) == 0x80;
  };
  // A UTF-8 character takes at most 4 bytes.
  while (cut > kShown - 3 && continues(cut)) --cut;
  return std::string(word.substr(0, cut)) + "... (" + std::to_string(word.size()) + " bytes)";
}
