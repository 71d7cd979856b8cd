// Bytes on their way to a C stream, passed on in large blocks: a run makes one
// system call per block, not one per message.
#ifndef TARVOC_OUTPUT_BUFFER_H_
#define TARVOC_OUTPUT_BUFFER_H_

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

#include "byte_copy.h"

class OutputBuffer {
 public:
  // Keeps everything in memory, for held().
  OutputBuffer() = default;
  // Passes the bytes on to `stream`, which the caller owns, and makes the
  // stream unbuffered: this is its buffer, and blocks then go out whole.
  // Call it before any other output to the stream.
  explicit OutputBuffer(std::FILE* stream) : stream_(stream) {
    std::setvbuf(stream, nullptr, _IONBF, 0);
  }
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // A large piece goes to the stream as it is, not through the buffer.
  void append(std::string_view bytes) {
    if (capacity_ - used_ < bytes.size() || bytes.size() >= kDirectBytes) {
      if (stream_ != nullptr && bytes.size() >= kDirectBytes) {
        passOn();
        write(bytes);
        return;
      }
      makeRoom(bytes.size());
    }
    copyBytes(bytes_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  void append(char byte) {
    if (capacity_ == used_) makeRoom(1);
    bytes_[used_++] = byte;
  }
  // Appends `value` in decimal.
  void number(std::uint64_t value);
  // Appends `a`, `b` and an LF: one message line.
  void line(std::string_view a, std::string_view b) {
    // Nearly always one test for the whole line, with the bytes the appends
    // would give.
    const std::size_t size = a.size() + b.size() + 1;
    if (size <= capacity_ - used_ && size < kDirectBytes) {
      char* const dst = bytes_.get() + used_;
      copyBytes(dst, a.data(), a.size());
      copyBytes(dst + a.size(), b.data(), b.size());
      dst[size - 1] = '\n';
      used_ += size;
      return;
    }
    append(a);
    append(b);
    append('\n');
  }
  // Appends `a`, `b`, `c` and an LF.
  void line(std::string_view a, std::string_view b, std::string_view c) {
    const std::size_t size = a.size() + b.size() + c.size() + 1;
    if (size <= capacity_ - used_ && size < kDirectBytes) {
      char* const dst = bytes_.get() + used_;
      copyBytes(dst, a.data(), a.size());
      copyBytes(dst + a.size(), b.data(), b.size());
      copyBytes(dst + a.size() + b.size(), c.data(), c.size());
      dst[size - 1] = '\n';
      used_ += size;
      return;
    }
    append(a);
    line(b, c);
  }

  // Passes on what is held and flushes the stream. Returns false when any
  // write to the stream has failed so far, this one included; after the
  // first failure nothing more is written.
  bool flush();

  // What is held: everything, when there is no stream.
  std::string_view held() const { return std::string_view(bytes_.get(), used_); }

 private:
  static constexpr std::size_t kBlockBytes = 1 << 16;
  static constexpr std::size_t kDirectBytes = 1 << 13;
  // Passes on what is held when there is a stream, then makes room for at
  // least `bytes` more.
  void makeRoom(std::size_t bytes);
  void passOn();
  void write(std::string_view bytes);

  std::FILE* stream_ = nullptr;
  std::unique_ptr<char[]> bytes_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
  bool failed_ = false;
};

#endif  // TARVOC_OUTPUT_BUFFER_H_
