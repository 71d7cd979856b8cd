#include "report.h"

#include <cstring>

#include "platform.h"

namespace {

#ifdef _WIN32
constexpr std::string_view kLineEnd = "\r\n";
#else
constexpr std::string_view kLineEnd = "\n";
#endif

}  // namespace

Report::Report(std::FILE* stream) : stream_(stream) {
  std::setvbuf(stream, nullptr, _IONBF, 0);
  platform::makeBinary(stream);
}

void Report::line(std::initializer_list<std::string_view> pieces) {
  std::size_t size = kLineEnd.size();
  for (const std::string_view piece : pieces) size += writtenSize(piece);
  if (held_.size() + size > kMaxWriteBytes) flush();
  for (const std::string_view piece : pieces) hold(piece);
  held_ += kLineEnd;
  if (held_.size() > kMaxWriteBytes) flush();
}

void Report::lines(std::string_view lines) {
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    const std::size_t size = end == std::string_view::npos ? lines.size() : end + 1;
    add(lines.substr(0, size));
    lines.remove_prefix(size);
  }
}

std::size_t Report::writtenSize(std::string_view text) {
  std::size_t size = text.size();
  if (kLineEnd.size() > 1) {
    for (const char c : text) size += c == '\n' ? kLineEnd.size() - 1 : 0;
  }
  return size;
}

void Report::hold(std::string_view text) {
  if (kLineEnd.size() == 1) {
    held_ += text;
    return;
  }
  for (const char c : text) {
    if (c == '\n') {
      held_ += kLineEnd;
    } else {
      held_ += c;
    }
  }
}

void Report::add(std::string_view line) {
  if (held_.size() + writtenSize(line) > kMaxWriteBytes) flush();
  hold(line);
  if (held_.size() > kMaxWriteBytes) flush();
}

void Report::write(std::string_view bytes) {
  // After a failure the rest would be lost anyway: stop writing.
  if (!failed_ && !bytes.empty() &&
      std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
    failed_ = true;
  }
}

bool Report::flush() {
  write(held_);
  held_.clear();
  if (std::fflush(stream_) != 0 || std::ferror(stream_)) failed_ = true;
  return !failed_;
}

void Report::lineWithoutMemory(const char* a, const char* b) {
  flush();
  const std::size_t aSize = std::strlen(a);
  const std::size_t bSize = std::strlen(b);
  char line[kMaxWriteBytes];
  if (aSize + bSize + kLineEnd.size() > sizeof line) {
    write(std::string_view(a, aSize));
    write(std::string_view(b, bSize));
    write(kLineEnd);
    return;
  }
  std::memcpy(line, a, aSize);
  std::memcpy(line + aSize, b, bSize);
  std::memcpy(line + aSize + bSize, kLineEnd.data(), kLineEnd.size());
  write(std::string_view(line, aSize + bSize + kLineEnd.size()));
}
