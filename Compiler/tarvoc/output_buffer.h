// Bytes on their way to a C stream, passed on in large blocks: a run makes one
// system call per block, not one per message.
#ifndef TARVOC_OUTPUT_BUFFER_H_
#define TARVOC_OUTPUT_BUFFER_H_

#include <cstdio>
#include <string>
#include <string_view>

class OutputBuffer {
 public:
  // Keeps everything in memory, for held().
  OutputBuffer() = default;
  // Passes the bytes on to `stream`, which the caller owns.
  explicit OutputBuffer(std::FILE* stream) : stream_(stream) {}
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  void append(std::string_view bytes) {
    held_.append(bytes);
    if (stream_ != nullptr && held_.size() >= kBlockBytes) passOn();
  }
  void append(char byte) {
    held_.push_back(byte);
    if (stream_ != nullptr && held_.size() >= kBlockBytes) passOn();
  }
  // Appends `a`, `b` and an LF: one message line.
  void line(std::string_view a, std::string_view b) {
    held_.append(a);
    held_.append(b);
    append('\n');
  }

  // Passes on what is held and flushes the stream. Returns false when any
  // write to the stream has failed so far, this one included.
  bool flush();

  // What is held: everything, when there is no stream.
  const std::string& held() const { return held_; }

 private:
  static constexpr std::size_t kBlockBytes = 1 << 16;
  void passOn();

  std::FILE* stream_ = nullptr;
  std::string held_;
  bool failed_ = false;
};

#endif  // TARVOC_OUTPUT_BUFFER_H_
