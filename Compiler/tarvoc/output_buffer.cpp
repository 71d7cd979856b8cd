#include "output_buffer.h"

void OutputBuffer::passOn() {
  if (!held_.empty() &&
      std::fwrite(held_.data(), 1, held_.size(), stream_) != held_.size()) {
    failed_ = true;
  }
  held_.clear();
}

bool OutputBuffer::flush() {
  if (stream_ == nullptr) return true;
  passOn();
  if (std::fflush(stream_) != 0 || std::ferror(stream_)) failed_ = true;
  return !failed_;
}
