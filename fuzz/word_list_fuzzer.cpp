// Arbitrary bytes as a word list, through loading, duplicate resolution and
// both outputs: the table must decode to the list it was made from, and the
// cleaned list must load back to the same entries, refused for nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "duplicates.h"
#include "fuzz_support.h"
#include "list_format.h"
#include "report.h"
#include "word_list.h"
#include "word_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  ListRefusal refusal;
  WordList list = load(std::string(reinterpret_cast<const char*>(data), size), &refusal);
  // What tarvoc refuses makes no outputs.
  if (refusal != ListRefusal::kNone) return 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list.word(i).empty()) std::abort();
  }
  static std::FILE* const messages = std::tmpfile();
  std::rewind(messages);
  Report out(messages);
  const bool removed = resolveDuplicates(&list, &out);
  const std::size_t before = list.size();
  compactWordList(&list);
  if (removed != (list.size() != before)) std::abort();

  // The cleaned list is taken as it is: no lone CR, NUL or line-start mark
  // that its reading would refuse or drop.
  ListRefusal again;
  if (!same(list, load(textOf(list), &again)) || again != ListRefusal::kNone) std::abort();

  const TableFit fit = fitOf(list);
  if (fit.fits) {
    std::string table;
    encodeWordTable(list, &table);
    if (table.size() != fit.size.bytes()) std::abort();
    WordList decoded;
    if (!readWordTable(table, &decoded).ok()) std::abort();
    if (!same(list, decoded)) std::abort();
  }
  return 0;
}
