// Arbitrary bytes as a word list, through loading, duplicate resolution and
// both outputs: the table must decode to the list it was made from, and the
// cleaned list must load back to the same entries, refused for nothing.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "compiler.h"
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

// The entries of `text` as tarvoc loads them, and its verdict on them.
WordList load(const std::string& text, ReadVerdict* verdict) {
  std::FILE* file = std::fopen(listPath().c_str(), "wb");
  if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size() ||
      std::fclose(file) != 0) {
    std::abort();
  }
  LineReader reader;
  WordList list;
  if (!reader.open(listPath())) std::abort();
  *verdict = readVerdict(reader, loadWordList(&reader, &list));
  if (*verdict == ReadVerdict::kCannotRead) std::abort();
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
  ReadVerdict verdict;
  WordList list = load(std::string(reinterpret_cast<const char*>(data), size), &verdict);
  // What tarvoc refuses makes no outputs.
  if (verdict != ReadVerdict::kFine) return 0;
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
  std::string text;
  appendWordListText(list, &text);
  ReadVerdict again;
  if (!same(list, load(text, &again)) || again != ReadVerdict::kFine) std::abort();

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
