// Arbitrary bytes as a word table: the decoder must never read out of bounds,
// whatever it accepts must encode back to exactly the same bytes, and its
// dump, where every entry can be a list line, must load back to the same
// entries, refused for nothing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "list_format.h"
#include "word_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  WordList list;
  const Failure decoded = readWordTable(bytes, &list);
  if (!decoded.ok()) {
    if (decoded.detail.empty()) std::abort();
    return 0;
  }
  std::string encoded;
  encodeWordTable(list, &encoded);
  if (encoded != bytes) std::abort();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!loadsBackAs(list.word(i), list.translation(i))) return 0;
  }
  ListRefusal refusal;
  if (!same(list, load(textOf(list), &refusal)) || refusal != ListRefusal::kNone) std::abort();
  return 0;
}
