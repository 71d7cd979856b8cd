#include "line_reader.h"

#include <algorithm>
#include <cstring>

#include "platform.h"
#include "text_fields.h"

namespace {

// Large reads bypass the stream's own buffer and go straight to the system.
constexpr std::size_t kBlockBytes = 1 << 18;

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

LineReader::LineReader(std::istream* in) : in_(in) { start(); }

LineReader::~LineReader() { close(); }

bool LineReader::open(const std::string& path) {
  // On Linux a directory opens as a stream and fails only when read.
  if (platform::isDirectory(path)) return false;
  file_ = std::fopen(path.c_str(), "r");
  if (file_ == nullptr) return false;
  // A pipe or device cannot tell its place, and has no size to find.
  if (std::ftell(file_) == 0) {
    if (std::fseek(file_, 0, SEEK_END) == 0) {
      const long size = std::ftell(file_);
      if (size > 0) sizeHint_ = static_cast<std::size_t>(size);
    }
    // Even a seek to the end that failed may have moved: reading from
    // anywhere but the start would find a list cut short.
    if (std::fseek(file_, 0, SEEK_SET) != 0) readFailed_ = inputEnded_ = true;
  }
  std::clearerr(file_);
  start();
  return true;
}

void LineReader::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  in_ = nullptr;
  buffer_.reset();
  capacity_ = 0;
  pos_ = end_ = 0;
  inputEnded_ = true;
}

void LineReader::fill() {
  if (inputEnded_) return;
  if (pos_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  if (capacity_ - end_ < kBlockBytes / 2) {
    // A small file is read whole into a buffer of its size; a line longer
    // than the buffer doubles it.
    std::size_t capacity = capacity_ == 0 && sizeHint_ < kBlockBytes
                               ? sizeHint_ + 1
                               : capacity_ < kBlockBytes ? kBlockBytes
                                                         : 2 * capacity_;
    if (capacity - end_ < 3) capacity = end_ + kBlockBytes;
    std::unique_ptr<char[]> bigger(new char[capacity]);
    if (end_ > 0) std::memcpy(bigger.get(), buffer_.get(), end_);
    buffer_ = std::move(bigger);
    capacity_ = capacity;
  }
  const std::size_t room = capacity_ - end_;
  const std::size_t from = end_;
  if (file_ != nullptr) {
    const std::size_t got = std::fread(buffer_.get() + end_, 1, room, file_);
    end_ += got;
    if (std::ferror(file_)) {
      readFailed_ = inputEnded_ = true;
    } else if (got < room) {
      inputEnded_ = true;
    }
  } else if (in_ != nullptr) {
    // read() may drop what it took before a failure, so take what the
    // stream holds and let get() refill it.
    char* const dst = buffer_.get() + end_;
    std::size_t got = 0;
    while (got < room) {
      const std::streamsize n =
          in_->readsome(dst + got, static_cast<std::streamsize>(room - got));
      if (n > 0) {
        got += static_cast<std::size_t>(n);
        continue;
      }
      const std::istream::int_type c = in_->get();
      if (c == std::istream::traits_type::eof()) break;
      dst[got++] = static_cast<char>(c);
    }
    end_ += got;
    // A short read sets eofbit with failbit; anything else lost bytes.
    if (in_->bad() || (in_->fail() && !in_->eof())) {
      readFailed_ = inputEnded_ = true;
    } else if (in_->eof()) {
      inputEnded_ = true;
    }
  } else {
    inputEnded_ = true;
  }
  if (!lfSeen_) noteLineEnds(from);
}

void LineReader::noteLineEnds(std::size_t from) {
  const char* const bytes = buffer_.get();
  if (from < end_ && std::memchr(bytes + from, '\n', end_ - from) != nullptr) {
    lfSeen_ = true;
    return;
  }
  for (std::size_t i = from; i < end_; ++i) {
    if (lastWasCr_ && !isBlank(bytes[i])) crBeforeText_ = true;
    lastWasCr_ = bytes[i] == '\r';
  }
}

void LineReader::start() {
  fill();
  // Counted in a sample and scaled up with room to spare: room reserved but
  // never used costs no memory, a count of the whole block costs time. At
  // most one line per 8 bytes, so that an odd start (blank lines before a
  // long one) cannot ask for room far beyond the list's own size; a list
  // of shorter lines just grows its room as it is read.
  const std::size_t sample = end_ < 4096 ? end_ : 4096;
  const std::size_t total = sizeHint_ > end_ ? sizeHint_ : end_;
  if (sample > 0) {
    const std::size_t lines = static_cast<std::size_t>(
        std::count(buffer_.get(), buffer_.get() + sample, '\n')) + 1;
    const std::size_t guess = sample == total ? lines : lines * (total / sample) * 5 / 4 + 16;
    lineCountHint_ = std::min(guess, total / 8 + 16);
  }
  switch (byteOrderMarkOf(std::string_view(buffer_.get(), end_))) {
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

bool LineReader::nextLine(std::string_view* line) {
  for (;;) {
    const char* begin = buffer_.get() + pos_;
    const char* lf = pos_ == end_ ? nullptr
                                  : static_cast<const char*>(
                                        std::memchr(begin, '\n', end_ - pos_));
    std::string_view raw;
    if (lf != nullptr) {
      raw = std::string_view(begin, static_cast<std::size_t>(lf - begin));
      pos_ += raw.size() + 1;
    } else if (!inputEnded_) {
      fill();
      continue;
    } else if (pos_ < end_ && !readFailed_) {
      // The last line has no LF. After a failure it may be cut short.
      raw = std::string_view(begin, end_ - pos_);
      pos_ = end_;
    } else {
      failed_ = readFailed_;
      *line = std::string_view();
      return false;
    }
    ++lineNumber_;
    *line = trimmedView(raw);
    if (!line->empty()) return true;
  }
}

bool LineReader::nextLines(std::string_view* lines) {
  // Bytes after pos_ already known to hold no LF: a line longer than a block
  // is searched once, not once per block.
  std::size_t searched = 0;
  for (;;) {
    const char* const begin = buffer_.get() + pos_;
    const std::size_t size = end_ - pos_;
    std::size_t whole = size;
    while (whole > searched && begin[whole - 1] != '\n') --whole;
    if (whole > searched) {
      *lines = std::string_view(begin, whole);
      pos_ += whole;
      return true;
    }
    searched = size;
    if (!inputEnded_) {
      fill();
    } else if (size > 0 && !readFailed_) {
      *lines = std::string_view(begin, size);
      pos_ = end_;
      return true;
    } else {
      failed_ = readFailed_;
      *lines = std::string_view();
      return false;
    }
  }
}
