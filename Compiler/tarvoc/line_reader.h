// Reads a word list as trimmed, non-empty lines, as far as an end mark.
// What the lines mean, and which lists are refused, is list_format's.
#ifndef TARVOC_LINE_READER_H_
#define TARVOC_LINE_READER_H_

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "failure.h"

class LineReader {
 public:
  // The end-of-file mark that DOS editors write, and copy /b leaves between
  // joined files: the input's lines end there on every platform, as
  // Windows' text mode ends them.
  static constexpr char kEndMark = '\x1a';

  // The block the input is read in, and so how much of its start head()
  // holds: enough to tell what a file is.
  static constexpr std::size_t kBlockBytes = 1 << 16;

  LineReader() = default;
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Opens the file at `path` for reading and reads its first block. Fails
  // as platform::openToRead does: for a directory, a file another program
  // holds or, on Windows, a device (a console, NUL or a port, where reading
  // would wait or never end), among others.
  Failure open(const std::string& path);

  // The input's first bytes as read, up to kBlockBytes, and whether they are
  // all of it; valid until close().
  std::string_view head() const { return head_; }
  bool headIsWhole() const { return headIsWhole_; }

  // True when the input is a regular file, which comes to an end: not a
  // pipe or a device.
  bool isRegularFile() const { return regular_; }

  // Sets *line to the next line that is not empty once trimmed of blanks, and
  // returns true; the view stays valid until the next call. At the end of
  // the input or at an end mark, or when reading fails, sets *line to empty
  // and returns false, and keeps doing so on later calls; a last line that
  // a failure may have cut short is left out.
  bool nextLine(std::string_view* line);

  // The line nextLine last returned as it was read, before trimming, without
  // its LF; valid as long as that line.
  std::string_view rawLine() const { return raw_; }

  // The physical line, counted from 1, of the line nextLine last returned:
  // blank lines count too.
  std::size_t lineNumber() const { return lineNumber_; }

  // True when the input ended because reading failed rather than at the end
  // of the file, so lines may be missing.
  bool failed() const { return failed_; }

  // The LFs read before the end of the input or its end mark.
  std::size_t lineFeeds() const { return lineFeeds_; }

  // The physical line that the first end mark is on, 0 when none was read.
  std::size_t endMarkLine() const { return endMarkSeen_ ? lineFeeds_ + 1 : 0; }

  // Once nextLine has returned false at an end mark: sets *bytes to the next
  // piece of what follows the mark (the rest of its block, then block by
  // block) and returns true; false at the end of the input, or when reading
  // fails (then failed()). The rest may never end: the caller stops when it
  // knows enough.
  bool nextAfterEndMark(std::string_view* bytes);

  // True when any byte read so far is NUL.
  bool sawNul() const { return nulSeen_; }

  // Closes the file; nextLine then returns false.
  void close();

 private:
  // Reads the next block. Returns the number of bytes read into `to`;
  // sets inputEnded_ at the end of the input or a failure.
  std::size_t readBlock(char* to);
  // Reads more of the input onto buffer_. False when its lines had ended.
  bool fill();
  // Sets raw_ to the next physical line. False at the end of the lines.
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
  std::size_t lineFeeds_ = 0;
  bool inputEnded_ = true;
  bool readFailed_ = false;
  bool failed_ = false;
  bool nulSeen_ = false;
  bool endMarkSeen_ = false;  // buffer_ ends at it
  std::string afterMark_;     // the rest of the mark's block, until taken
  bool afterMarkTaken_ = false;
};

#endif  // TARVOC_LINE_READER_H_
