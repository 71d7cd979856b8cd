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
  if (heldBytes_ + size > kMaxWriteBytes) flush();
  direct_ = size > kMaxWriteBytes;
  for (const std::string_view piece : pieces) hold(piece);
  hold("\n");
  direct_ = false;
}

void Report::lines(std::string_view lines) {
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    if (end == std::string_view::npos) {
      line({lines});
      return;
    }
    line({lines.substr(0, end)});
    lines.remove_prefix(end + 1);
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
    put(text);
    return;
  }
  for (std::size_t lf; (lf = text.find('\n')) != std::string_view::npos;) {
    put(text.substr(0, lf));
    put(kLineEnd);
    text.remove_prefix(lf + 1);
  }
  put(text);
}

void Report::put(std::string_view bytes) {
  if (direct_) {
    write(bytes);
    return;
  }
  std::memcpy(held_ + heldBytes_, bytes.data(), bytes.size());
  heldBytes_ += bytes.size();
}

void Report::write(std::string_view bytes) {
  // After a failure the rest would be lost anyway: stop writing.
  if (!failed_ && !bytes.empty() &&
      std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
    failed_ = true;
  }
}

bool Report::flush() {
  write(std::string_view(held_, heldBytes_));
  heldBytes_ = 0;
  if (std::fflush(stream_) != 0 || std::ferror(stream_)) failed_ = true;
  return !failed_;
}
