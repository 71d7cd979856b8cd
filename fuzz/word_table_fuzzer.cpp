// Arbitrary bytes as a word table: the decoder must never read out of bounds,
// and whatever it accepts must encode back to exactly the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "word_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  WordList list;
  std::string reason;
  if (!readWordTable(bytes, &list, &reason)) {
    if (reason.empty()) std::abort();
    return 0;
  }
  std::string encoded;
  encodeWordTable(list, &encoded);
  if (encoded != bytes) std::abort();
  return 0;
}
