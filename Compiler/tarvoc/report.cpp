#include "report.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform.h"

Report::Report(std::FILE* stream) : stream_(stream) {
  std::setvbuf(stream, nullptr, _IONBF, 0);
  platform::makeBinary(stream);
}

void Report::line(const std::string_view* pieces, std::size_t count) {
  std::size_t size = platform::kLineEnd.size();
  for (std::size_t i = 0; i < count; ++i) size += writtenSize(pieces[i]);
  if (heldBytes_ + size > kMaxWriteBytes) flush();
  direct_ = size > kMaxWriteBytes;
  for (std::size_t i = 0; i < count; ++i) hold(pieces[i]);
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
  if (platform::kLineEnd.size() > 1) {
    for (const char c : text) size += c == '\n' ? platform::kLineEnd.size() - 1 : 0;
  }
  return size;
}

void Report::hold(std::string_view text) {
  if (platform::kLineEnd.size() == 1) {
    put(text);
    return;
  }
  for (std::size_t lf; (lf = text.find('\n')) != std::string_view::npos;) {
    put(text.substr(0, lf));
    put(platform::kLineEnd);
    text.remove_prefix(lf + 1);
  }
  put(text);
}

void Report::put(std::string_view bytes) {
  if (direct_) {
    write(bytes);
    return;
  }
  // There is no check here: line() has made room for the whole line beforehand.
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

std::string counted(std::uint64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string shownWord(std::string_view word) {
  constexpr std::size_t kShown = 64;
  if (word.size() <= kShown) return std::string(word);
  // word[cut] is the first byte left out. If it continues a character, the cut moves back to that
  // character's start: with 63 letters and a two-byte character, from 64 to 63.
  std::size_t cut = kShown;
  const auto continues = [&word](std::size_t k) {
    return (static_cast<unsigned char>(word[k]) & 0xc0) == 0x80;
  };
  // A UTF-8 character takes at most 4 bytes.
  while (cut > kShown - 3 && continues(cut)) --cut;
  return std::string(word.substr(0, cut)) + "... (" + std::to_string(word.size()) + " bytes)";
}

std::string failureReason(const Failure& failure) {
  switch (failure.cause) {
    case Failure::Cause::kNone:
      return std::string();
    case Failure::Cause::kReadOnlyFile:
      return " (read-only)";
    case Failure::Cause::kIsDevice:
      return " (is a device)";
    case Failure::Cause::kCannotRead:
      return " (can't read)";
    case Failure::Cause::kNotRegularList:
      return " (the list is not a regular file)";
    case Failure::Cause::kCorruptTable:
      return " - " + failure.detail;
    case Failure::Cause::kSystem:
      break;
  }
  const std::string& path = failure.path;
  switch (failure.error) {
    case ENOSPC:
      return " (disk full)";
    case EACCES:
    case EPERM:
      return " (permission denied)";
    case EROFS:
      return " (read-only file system)";
    case EBUSY:
      return " (in use by another program)";
    case EISDIR:
      return " (is a directory)";
    case ENOENT: {
      // The directory part as written, its separator or drive included.
      const std::size_t nameStart = platform::nameStart(path);
      const bool inDirectory =
          nameStart == 0 || platform::kindOf(path.substr(0, nameStart)) == platform::FileKind::kDirectory;
      return inDirectory ? " (no such file)" : " (no such directory)";
    }
    default:
      break;
  }
  std::string text = std::strerror(failure.error);
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return " (" + text + ")";
}
