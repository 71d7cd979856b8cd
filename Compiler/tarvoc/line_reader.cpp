#include "line_reader.h"

#include <algorithm>

#include "platform.h"
#include "text_fields.h"

namespace {

// The head that says what the file is comes in one block.
constexpr std::size_t kBlockBytes = kHeadBytes;

}  // namespace

LineReader::~LineReader() { close(); }

Failure LineReader::open(const std::string& path) {
  const Failure opened = platform::openToRead(path, &file_);
  if (!opened.ok()) return opened;
  regular_ = platform::isRegularFile(file_);
  inputEnded_ = false;
  start();
  return Failure();
}

void LineReader::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  buffer_ = std::string();
  head_ = std::string();
  pos_ = 0;
  raw_ = std::string_view();
  inputEnded_ = true;
}

bool LineReader::fill() {
  if (inputEnded_) return false;
  buffer_.erase(0, pos_);
  pos_ = 0;
  // Read in place, so that the bytes are copied once, into the word list.
  const std::size_t from = buffer_.size();
  buffer_.resize(from + kBlockBytes);
  const std::size_t got = std::fread(&buffer_[from], 1, kBlockBytes, file_);
  buffer_.resize(from + got);
  if (std::ferror(file_)) {
    readFailed_ = inputEnded_ = true;
  } else if (got < kBlockBytes) {
    inputEnded_ = true;
  }
  std::string_view read = std::string_view(buffer_).substr(from);
  nulSeen_ = nulSeen_ || read.find('\0') != std::string_view::npos;
  if (!started_) {
    head_.assign(read.data(), read.size());
    headIsWhole_ = inputEnded_ && !readFailed_;
    started_ = true;
  }
  // After a mark, read on until text follows it or the file ends, to learn
  // whether the mark ends the list or cuts it.
  std::size_t mark = endMarkSeen_ ? 0 : read.find(kEndMark);
  if (mark != std::string_view::npos) {
    endMarkSeen_ = true;
    textAfterEndMark_ = textAfterEndMark_ || !onlyEndMarkTail(read.substr(mark));
    read = read.substr(0, mark);
    buffer_.resize(from + mark);
  }
  // Text after the mark refuses the list, and the rest, maybe endless, need
  // not be read; but a file's rest may still say that it is no text at all.
  if (textAfterEndMark_ && (nulSeen_ || !regular_)) inputEnded_ = true;
  // Most lists hold no CR at all, and their lines need no count of them.
  crSeen_ = crSeen_ || read.find('\r') != std::string_view::npos;
  return true;
}

void LineReader::start() {
  fill();
  switch (byteOrderMarkOf(head_)) {
    case ByteOrderMark::kNone:
      if (looksLikeUtf16(head_)) wideText_ = WideText::kUtf16;
      break;
    case ByteOrderMark::kUtf8:
      break;  // nextLine skips it, as on any line
    case ByteOrderMark::kUtf16:
      wideText_ = WideText::kUtf16;
      break;
    case ByteOrderMark::kUtf32:
      wideText_ = WideText::kUtf32;
      break;
  }
  // No line of wide text is read.
  if (wideText_ != WideText::kNone) {
    buffer_.clear();
    inputEnded_ = true;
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

ReadFacts LineReader::facts() const {
  ReadFacts facts;
  facts.nul = nulSeen_;
  facts.loneCrs = loneCrs_;
  facts.lineFeeds = lineFeeds_;
  facts.firstLoneCrLine = firstLoneCrLine_;
  facts.textAfterEndMark = textAfterEndMark_;
  return facts;
}

bool LineReader::nextLine(std::string_view* line) {
  while (nextRawLine()) {
    if (byteOrderMarkOf(raw_) == ByteOrderMark::kUtf8) raw_.remove_prefix(3);
    *line = trimBlanks(raw_);
    if (line->empty()) continue;
    // Only a line with text can hold a lone CR.
    if (crSeen_) {
      const std::size_t crs = loneCrsIn(raw_);
      if (crs > 0 && firstLoneCrLine_ == 0) firstLoneCrLine_ = lineNumber_;
      loneCrs_ += crs;
    }
    return true;
  }
  raw_ = *line = std::string_view();
  return false;
}
