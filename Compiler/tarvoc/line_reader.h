// Reads a word list as trimmed, non-empty lines.
#ifndef TARVOC_LINE_READER_H_
#define TARVOC_LINE_READER_H_

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// Opens `path` to read its bytes as they are. Returns nullptr when it cannot,
// with *error a code for failureReason(): for a directory, a file another
// program holds, or on Windows a device (a console, NUL or a port, where
// reading would wait or never end) among others.
std::FILE* openToRead(const std::string& path, int* error);

class LineReader {
 public:
  LineReader() = default;
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Opens the file at `path` for reading. A CR before an LF is a blank, and
  // a 0x1A end mark ends the input on every platform. Returns false when
  // openToRead cannot open it.
  bool open(const std::string& path);

  // After open() failed: why, as an errno value for failureReason().
  int openError() const { return openError_; }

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

  // True, once the input is read, when its lines end in CR alone, as classic
  // Mac tools write them, and so read as few long lines: it holds a lone CR
  // (loneCrsIn) and no fewer lone CRs than LFs.
  bool hasCrLineEnds() const;

  // The physical line of the first lone CR (loneCrsIn) on a line with text,
  // 0 when there is none, once the input is read.
  std::size_t firstLoneCrLine() const { return firstLoneCrLine_; }

  // True, once the input is read, when any byte of it is NUL, after an end
  // mark too: no text but UTF-16 and UTF-32 holds one.
  bool hasNul() const { return nulSeen_; }

  // True, once the input is read, when an end mark was followed by more than
  // blanks and further marks (onlyEndMarkTail): text the list would lose.
  bool hasTextAfterEndMark() const { return textAfterEndMark_; }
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
  int openError_ = 0;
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
