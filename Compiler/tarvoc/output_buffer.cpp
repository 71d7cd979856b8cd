/*
 * Collects bytes in one block, which goes to the stream when room runs out or on flush, or doubles
 * until they fit when there is no stream.
 */
#include "output_buffer.h"

#include <charconv>
#include <cstring>

void OutputBuffer::number(std::uint64_t value) {
  // The largest 64-bit value has 20 digits, so to_chars can't run out of room.
  char digits[20];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
  append(std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
}

void OutputBuffer::makeRoom(std::size_t bytes) {
  if (stream_ != nullptr) passOn();
  if (capacity_ - used_ >= bytes) return;
  // A stream's buffer stays one block unless a single append is larger.
  std::size_t capacity = capacity_ == 0 ? kBlockBytes : capacity_;
  while (capacity - used_ < bytes) capacity *= 2;
  // Allocated before any member changes, so a throwing new leaves the held bytes intact.
  std::unique_ptr<char[]> bigger(new char[capacity]);
  if (used_ > 0) std::memcpy(bigger.get(), bytes_.get(), used_);
  bytes_ = std::move(bigger);
  capacity_ = capacity;
}

void OutputBuffer::passOn() {
  write(std::string_view(bytes_.get(), used_));
  // Emptied even after a failed write, so a dead stream doesn't make the buffer grow.
  used_ = 0;
}

void OutputBuffer::write(std::string_view bytes) {
  // After a failure the rest would be lost anyway: stop writing.
  if (!failed_ && !bytes.empty() &&
      std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
    failed_ = true;
  }
}

bool OutputBuffer::flush() {
  if (stream_ == nullptr) return true;
  passOn();
  if (std::fflush(stream_) != 0 || std::ferror(stream_)) failed_ = true;
  return !failed_;
}
