// Arbitrary bytes as a word list, through loading, duplicate resolution and
// both outputs: the table must decode to the list it was made from, and the
// cleaned list must load back to the same entries.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "duplicates.h"
#include "line_reader.h"
#include "output_buffer.h"
#include "word_list.h"
#include "word_table.h"

namespace {

WordList load(const std::string& text) {
  std::istringstream in(text);
  LineReader reader(&in);
  WordList list;
  if (!loadWordList(&reader, &list)) std::abort();
  return list;
}

bool same(const WordList& a, const WordList& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a.word(i) != b.word(i) || a.translation(i) != b.translation(i)) {
      return false;
    }
  }
  return true;
}

bool fits(const WordList& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list.word(i).size() > kMaxWordBytes) return false;
  }
  return wordTableSize(list) <= kMaxTableBytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  WordList list = load(std::string(reinterpret_cast<const char*>(data), size));
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list.word(i).empty()) std::abort();
  }
  OutputBuffer messages;
  const bool removed = resolveDuplicates(&list, &messages);
  const std::size_t before = list.size();
  compactWordList(&list);
  if (removed != (list.size() != before)) std::abort();

  OutputBuffer text;
  appendWordListText(list, &text);
  if (!same(list, load(std::string(text.held())))) std::abort();

  if (fits(list)) {
    std::string table;
    encodeWordTable(list, &table);
    if (table.size() != wordTableSize(list)) std::abort();
    WordList decoded;
    std::string reason;
    if (!readWordTable(table, &decoded, &reason)) std::abort();
    if (!same(list, decoded)) std::abort();
  }
  return 0;
}
