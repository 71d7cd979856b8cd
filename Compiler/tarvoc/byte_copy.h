// memcpy and memcmp for the short fields and messages of a word list,
// inline: a call to the library costs more than copying or comparing ten
// bytes.
#ifndef TARVOC_BYTE_COPY_H_
#define TARVOC_BYTE_COPY_H_

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace byte_copy_detail {

struct Bytes16 {
  char bytes[16];
};

// The first and the last sizeof(Word) bytes of n >= sizeof(Word) bytes at
// p: two overlapping fixed-size loads that stay within the range.
template <typename Word>
struct Ends {
  Word head;
  Word tail;
};

template <typename Word>
Ends<Word> loadEnds(const char* p, std::size_t n) {
  Ends<Word> ends;
  std::memcpy(&ends.head, p, sizeof(Word));
  std::memcpy(&ends.tail, p + n - sizeof(Word), sizeof(Word));
  return ends;
}

template <typename Word>
void copyEnds(char* dst, const char* src, std::size_t n) {
  const Ends<Word> ends = loadEnds<Word>(src, n);
  std::memcpy(dst, &ends.head, sizeof(Word));
  std::memcpy(dst + n - sizeof(Word), &ends.tail, sizeof(Word));
}

template <typename Word>
bool sameEnds(const char* a, const char* b, std::size_t n) {
  const Ends<Word> x = loadEnds<Word>(a, n);
  const Ends<Word> y = loadEnds<Word>(b, n);
  return ((x.head ^ y.head) | (x.tail ^ y.tail)) == 0;
}

}  // namespace byte_copy_detail

// Copies n bytes from src to dst, which do not overlap.
inline void copyBytes(char* dst, const char* src, std::size_t n) {
  using namespace byte_copy_detail;
  if (n <= 16) {
    if (n >= 8) {
      copyEnds<std::uint64_t>(dst, src, n);
    } else if (n >= 4) {
      copyEnds<std::uint32_t>(dst, src, n);
    } else {
      for (std::size_t i = 0; i < n; ++i) dst[i] = src[i];
    }
  } else if (n <= 32) {
    copyEnds<Bytes16>(dst, src, n);
  } else {
    std::memcpy(dst, src, n);
  }
}

// True when the n bytes at a and at b are the same.
inline bool sameBytes(const char* a, const char* b, std::size_t n) {
  using namespace byte_copy_detail;
  if (n >= 16) return std::memcmp(a, b, n) == 0;
  if (n >= 8) return sameEnds<std::uint64_t>(a, b, n);
  if (n >= 4) return sameEnds<std::uint32_t>(a, b, n);
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

#endif  // TARVOC_BYTE_COPY_H_
