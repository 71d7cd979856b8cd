// What both fuzzers share: loading bytes through the reader's real path, as
// tarvoc does, and comparing lists.
#ifndef TARVOC_FUZZ_SUPPORT_H_
#define TARVOC_FUZZ_SUPPORT_H_

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "compiler.h"
#include "line_reader.h"
#include "word_list.h"

// A file of this process's own that each input is written to.
inline const std::string& listPath() {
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
inline WordList load(const std::string& text, ReadVerdict* verdict) {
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

inline bool same(const WordList& a, const WordList& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a.word(i) != b.word(i) || a.translation(i) != b.translation(i)) return false;
  }
  return true;
}

#endif  // TARVOC_FUZZ_SUPPORT_H_
