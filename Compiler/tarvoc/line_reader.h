// Reads a word list as trimmed, non-empty lines.
#ifndef TARVOC_LINE_READER_H_
#define TARVOC_LINE_READER_H_

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "failure.h"
#include "list_format.h"

class LineReader {
 public:
  LineReader() = default;
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Opens the file at `path` for reading. A CR before an LF is a blank, and
  // a 0x1A end mark ends the input on every platform. Fails as
  // platform::openToRead does: for a directory, a file another program
  // holds or, on Windows, a device (a console, NUL or a port, where reading
  // would wait or never end), among others.
  Failure open(const std::string& path);

  // The text the start of the input says it is, when it is not a word list:
  // UTF-16 (with or without a byte order mark) or UTF-32. Nothing is then
  // read.
  enum class WideText { kNone, kUtf16, kUtf32 };
  WideText wideText() const { return wideText_; }

  // The input's first bytes as read, up to 64 KiB, and whether they are all
  // of it; valid until close().
  std::string_view head() const { return head_; }
  bool headIsWhole() const { return headIsWhole_; }

  // True when the input is a regular file, which comes to an end: not a
  // pipe or a device.
  bool isRegularFile() const { return regular_; }

  // Sets *line to the next line that is not empty once trimmed of blanks, and
  // returns true; the view stays valid until the next call. A UTF-8 byte
  // order mark that starts a line is not part of it, as at the start of a
  // file; joined lists carry one each. At the end of
  // the input, or when reading fails, sets *line to empty and returns false,
  // and keeps doing so on later calls; a last line that a failure may have
  // cut short is left out.
  bool nextLine(std::string_view* line);

  // The line nextLine last returned as it was read, before trimming, without
  // its LF and the byte order mark that started it; valid as long as that
  // line.
  std::string_view rawLine() const { return raw_; }

  // The physical line, counted from 1, of the line nextLine last returned:
  // blank lines count too.
  std::size_t lineNumber() const { return lineNumber_; }

  // True when the input ended because reading failed rather than at the end
  // of the file, so lines may be missing.
  bool failed() const { return failed_; }

  // Once the input is read, what it holds beyond its lines, for the list's
  // refusals: a NUL byte anywhere, after an end mark too; the lone CRs
  // (loneCrsIn) on lines with text, the first one's physical line and the
  // LFs; and whether an end mark was followed by more than blanks and
  // further marks (onlyEndMarkTail).
  ReadFacts facts() const;

  // The physical line that the first end mark is on, 0 when there is none.
  std::size_t endMarkLine() const { return endMarkSeen_ ? lineFeeds_ + 1 : 0; }

  // Closes the file; nextLine then returns false.
  void close();

 private:
  void start();
  // Reads more of the input onto buffer_. False when it had ended.
  bool fill();
  // Sets raw_ to the next physical line. False at the end of the input.
  bool nextRawLine();

  std::FILE* file_ = nullptr;
  std::string head_;
  bool headIsWhole_ = false;
  bool regular_ = false;
  bool started_ = false;
  std::string buffer_;   // bytes read; those before pos_ are used
  std::size_t pos_ = 0;
  std::string_view raw_;
  std::size_t lineNumber_ = 0;
  std::size_t loneCrs_ = 0;
  std::size_t firstLoneCrLine_ = 0;
  bool nulSeen_ = false;
  bool crSeen_ = false;  // a CR was read, so lines may hold lone ones
  std::size_t lineFeeds_ = 0;
  bool inputEnded_ = true;
  bool readFailed_ = false;
  bool failed_ = false;
  bool endMarkSeen_ = false;  // buffer_ ends at it; what follows is dropped
  bool textAfterEndMark_ = false;
  WideText wideText_ = WideText::kNone;
};

#endif  // TARVOC_LINE_READER_H_
