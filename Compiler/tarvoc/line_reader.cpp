#include "line_reader.h"

#include "platform.h"
#include "text_fields.h"

namespace {

constexpr std::size_t kBlockBytes = 1 << 16;

}  // namespace

ByteOrderMark byteOrderMarkOf(std::string_view bytes) {
  const std::string_view head = bytes.substr(0, 4);
  if (head == std::string_view("\xff\xfe\0\0", 4) || head == std::string_view("\0\0\xfe\xff", 4)) {
    return ByteOrderMark::kUtf32;
  }
  if (head.substr(0, 2) == "\xff\xfe" || head.substr(0, 2) == "\xfe\xff") return ByteOrderMark::kUtf16;
  if (head.substr(0, 3) == "\xef\xbb\xbf") return ByteOrderMark::kUtf8;
  return ByteOrderMark::kNone;
}

LineReader::~LineReader() { close(); }

bool LineReader::open(const std::string& path) {
  // On Linux a directory opens as a stream and fails only when read.
  if (platform::isDirectory(path)) return false;
  // Binary, and text mode's rules kept below: so the checker learns where a
  // 0x1A byte ended the input.
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) return false;
  inputEnded_ = false;
  start();
  return true;
}

void LineReader::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  buffer_ = std::string();
  pos_ = 0;
  raw_ = std::string_view();
  inputEnded_ = true;
}

bool LineReader::fill() {
  if (inputEnded_) return false;
  buffer_.erase(0, pos_);
  pos_ = 0;
  const std::size_t from = buffer_.size();
  char block[kBlockBytes];
  const std::size_t got = std::fread(block, 1, kBlockBytes, file_);
  buffer_.append(block, got);
  if (std::ferror(file_)) {
    readFailed_ = inputEnded_ = true;
  } else if (got < kBlockBytes) {
    inputEnded_ = true;
  }
#ifdef _WIN32
  const std::size_t ctrlZ = buffer_.find('\x1a', from);
  if (ctrlZ != std::string::npos) {
    buffer_.resize(ctrlZ);
    inputEnded_ = endedAtCtrlZ_ = true;
  }
#endif
  // Lone CRs, counted a block at a time: most lists have no CR at all. A CR
  // that ends the block is judged by the next block's first byte.
  if (crEndedBlock_ && from < buffer_.size() && !isBlank(buffer_[from])) ++loneCrs_;
  crEndedBlock_ = false;
  for (std::size_t cr = buffer_.find('\r', from); cr != std::string::npos;
       cr = buffer_.find('\r', cr + 1)) {
    if (cr + 1 == buffer_.size()) {
      crEndedBlock_ = true;
    } else if (!isBlank(buffer_[cr + 1])) {
      ++loneCrs_;
    }
  }
  return true;
}

void LineReader::start() {
  fill();
  switch (byteOrderMarkOf(buffer_)) {
    case ByteOrderMark::kNone:
      break;
    case ByteOrderMark::kUtf8:
      pos_ = 3;
      break;
    case ByteOrderMark::kUtf16:
      wideText_ = WideText::kUtf16;
      close();
      break;
    case ByteOrderMark::kUtf32:
      wideText_ = WideText::kUtf32;
      close();
      break;
  }
}

bool LineReader::nextRawLine() {
  // Bytes after pos_ known to hold no LF: a long line is searched once.
  std::size_t searched = pos_;
  for (;;) {
    const std::size_t lf = buffer_.find('\n', searched);
    std::size_t end;
    if (lf != std::string::npos) {
      end = lf + 1;
      ++lineFeeds_;
    } else {
      searched = buffer_.size() - pos_;
      if (fill()) {
        searched += pos_;
        continue;
      }
      // The last line has no LF. After a failure it may be cut short.
      if (pos_ == buffer_.size() || readFailed_) {
        failed_ = readFailed_;
        return false;
      }
      end = buffer_.size();
    }
    raw_ = std::string_view(buffer_).substr(pos_, (lf != std::string::npos ? lf : end) - pos_);
    pos_ = end;
    ++lineNumber_;
    return true;
  }
}

bool LineReader::nextLine(std::string_view* line) {
  while (nextRawLine()) {
    *line = trimBlanks(raw_);
    if (!line->empty()) return true;
  }
  raw_ = *line = std::string_view();
  return false;
}
