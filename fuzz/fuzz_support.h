// What both fuzzers share: loading bytes through the reader's real path, as
// tarvoc does, and comparing lists.
#ifndef TARVOC_FUZZ_SUPPORT_H_
#define TARVOC_FUZZ_SUPPORT_H_

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "line_reader.h"
#include "list_format.h"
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

// The entries of `text` as tarvoc loads them, and its refusal of them.
inline WordList load(const std::string& text, ListRefusal* refusal) {
  std::FILE* file = std::fopen(listPath().c_str(), "wb");
  if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size() ||
      std::fclose(file) != 0) {
    std::abort();
  }
  LineReader reader;
  WordList list;
  if (!reader.open(listPath()).ok()) std::abort();
  *refusal = refusalAtOpen(reader.head(), reader.headIsWhole());
  if (*refusal != ListRefusal::kNone) return list;
  ReadFacts facts;
  const bool loaded = loadWordList(&reader, &list, &facts);
  *refusal = refusalOnceRead(facts, loaded);
  if (*refusal == ListRefusal::kCannotRead) std::abort();
  return list;
}

// `list` as tarvoc writes lists, in one string.
inline std::string textOf(const WordList& list) {
  std::string text;
  writeListText(list, [&text](std::string_view piece) {
    text += piece;
    return true;
  });
  return text;
}

inline bool same(const WordList& a, const WordList& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a.word(i) != b.word(i) || a.translation(i) != b.translation(i)) return false;
  }
  return true;
}

#endif  // TARVOC_FUZZ_SUPPORT_H_
