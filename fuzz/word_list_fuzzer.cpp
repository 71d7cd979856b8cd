// Arbitrary bytes as a word list, through loading, duplicate resolution and
// both outputs: the table must decode to the list it was made from, and the
// cleaned list must load back to the same entries.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "duplicates.h"
#include "line_reader.h"
#include "list_line.h"
#include "report.h"
#include "word_list.h"
#include "word_table.h"

namespace {

// A file of this process's own that each input is written to, so that it
// loads through the reader's real path.
const std::string& listPath() {
  static const std::string path = [] {
    char pattern[] = "/tmp/tarvoc-fuzz-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) std::abort();
    close(fd);
    std::atexit([] { std::remove(listPath().c_str()); });
    return std::string(pattern);
  }();
  return path;
}

WordList load(const std::string& text) {
  std::FILE* file = std::fopen(listPath().c_str(), "wb");
  if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size() ||
      std::fclose(file) != 0) {
    std::abort();
  }
  LineReader reader;
  WordList list;
  if (!reader.open(listPath()) || !loadWordList(&reader, &list)) std::abort();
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  WordList list = load(std::string(reinterpret_cast<const char*>(data), size));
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

  std::string text;
  appendWordListText(list, &text);
  if (!same(list, load(text))) std::abort();

  const TableFit fit = fitOf(list);
  if (fit.fits) {
    std::string table;
    encodeWordTable(list, &table);
    if (table.size() != fit.size.bytes()) std::abort();
    WordList decoded;
    std::string reason;
    if (!readWordTable(table, &decoded, &reason)) std::abort();
    if (!same(list, decoded)) std::abort();
  }
  return 0;
}
