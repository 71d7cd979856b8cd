#include "line_reader.h"

#include "platform.h"
#include "text_fields.h"

LineReader::~LineReader() { close(); }

Failure LineReader::open(const std::string& path) {
  const Failure opened = platform::openToRead(path, &file_);
  if (!opened.ok()) return opened;
  // What the file is decides how far to read it, and whether a cleaned
  // list may go beside it: a file that cannot be told is not opened.
  Failure told = platform::isRegularFile(file_, &regular_);
  if (!told.ok()) {
    close();
    told.path = path;
    return told;
  }
  inputEnded_ = false;
  // The head comes in the first block.
  fill();
  return Failure();
}

void LineReader::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  buffer_ = std::string();
  head_ = std::string();
  afterMark_ = std::string();
  pos_ = 0;
  raw_ = std::string_view();
  inputEnded_ = true;
}

std::size_t LineReader::readBlock(char* to) {
  const std::size_t got = std::fread(to, 1, kBlockBytes, file_);
  if (std::ferror(file_)) {
    readFailed_ = inputEnded_ = true;
  } else if (got < kBlockBytes) {
    inputEnded_ = true;
  }
  nulSeen_ = nulSeen_ || std::string_view(to, got).find('\0') != std::string_view::npos;
  return got;
}

bool LineReader::fill() {
  // A NUL makes the input no text: what follows need not be read, and
  // endless input (a device, a pipe) then ends.
  if (inputEnded_ || endMarkSeen_ || nulSeen_) return false;
  buffer_.erase(0, pos_);
  pos_ = 0;
  // Read in place, so that the bytes are copied once, into the word list.
  const std::size_t from = buffer_.size();
  buffer_.resize(from + kBlockBytes);
  buffer_.resize(from + readBlock(&buffer_[from]));
  const std::string_view read = std::string_view(buffer_).substr(from);
  if (!started_) {
    head_.assign(read.data(), read.size());
    headIsWhole_ = inputEnded_ && !readFailed_;
    started_ = true;
  }
  const std::size_t mark = read.find(kEndMark);
  if (mark != std::string_view::npos) {
    endMarkSeen_ = true;
    afterMark_.assign(read.substr(mark + 1));
    buffer_.resize(from + mark);
  }
  return true;
}

bool LineReader::nextAfterEndMark(std::string_view* bytes) {
  if (!endMarkSeen_ || file_ == nullptr) return false;
  if (!afterMarkTaken_) {
    afterMarkTaken_ = true;
    *bytes = afterMark_;
    return true;
  }
  if (inputEnded_ || nulSeen_) {
    failed_ = readFailed_;
    return false;
  }
  afterMark_.resize(kBlockBytes);
  afterMark_.resize(readBlock(&afterMark_[0]));
  *bytes = afterMark_;
  failed_ = readFailed_;
  return !readFailed_;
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
