// Arbitrary bytes as a word table: the decoder must never read out of bounds,
// whatever it accepts must encode back to exactly the same bytes, and its
// dump, where every entry can be a list line, must load back to the same
// entries, refused for nothing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "list_line.h"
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
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!loadsBackAs(list.word(i), list.translation(i))) return 0;
  }
  std::string text;
  appendWordListText(list, &text);
  ReadVerdict verdict;
  if (!same(list, load(text, &verdict)) || verdict != ReadVerdict::kFine) std::abort();
  return 0;
}
