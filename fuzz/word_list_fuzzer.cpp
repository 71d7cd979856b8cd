// Arbitrary bytes as a word list, through loading, duplicate resolution and
// both outputs: the table must decode to the list it was made from, and the
// cleaned list must load back to the same entries.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "duplicates.h"
#include "line_reader.h"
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
  return a.words == b.words && a.translations == b.translations;
}

bool fits(const WordList& list) {
  for (const std::string& word : list.words) {
    if (word.size() > kMaxWordBytes) return false;
  }
  return wordTableSize(list) <= kMaxTableBytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  WordList list = load(std::string(reinterpret_cast<const char*>(data), size));
  if (list.words.size() != list.translations.size()) std::abort();
  for (const std::string& word : list.words) {
    if (word.empty()) std::abort();
  }
  std::ostringstream messages;
  const bool removed = resolveDuplicates(&list, messages);
  const std::size_t before = list.words.size();
  compactWordList(&list);
  if (removed != (list.words.size() != before)) std::abort();

  std::string text;
  appendWordListText(list, &text);
  if (!same(list, load(text))) std::abort();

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
