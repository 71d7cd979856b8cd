// Reads a word list as trimmed, non-empty lines.
#ifndef TARVOC_LINE_READER_H_
#define TARVOC_LINE_READER_H_

#include <cstddef>
#include <cstdio>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

// The byte order mark that `bytes` start with, as reading takes it: UTF-32
// for FF FE 00 00 and 00 00 FE FF, else UTF-16 for FF FE and FE FF, UTF-8
// for EF BB BF, or none.
enum class ByteOrderMark { kNone, kUtf8, kUtf16, kUtf32 };
ByteOrderMark byteOrderMarkOf(std::string_view bytes);

class LineReader {
 public:
  // Reads nothing until open() succeeds.
  LineReader() = default;
  // Reads from `in`, which the caller owns and keeps alive. The first block
  // is read here, as open() reads it from a file.
  explicit LineReader(std::istream* in);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Opens the file at `path` in the platform's text mode. Returns false when
  // it cannot be opened for reading or names a directory.
  bool open(const std::string& path);

  // The text a byte order mark at the start says the input is, when it is
  // not a word list: UTF-16 or UTF-32. Nothing is then read.
  enum class WideText { kNone, kUtf16, kUtf32 };
  WideText wideText() const { return wideText_; }

  // True, once the input is read, when it holds no LF but a CR followed by a
  // byte that is not blank: lines that end in CR alone, as classic Mac tools
  // write them, which read as a single line.
  bool hasCrLineEnds() const { return !lfSeen_ && crBeforeText_; }

  // Sets *line to the next line that is not empty once trimmed of blanks, and
  // returns true; the view stays valid until the next call. A UTF-8 byte
  // order mark at the very start is not part of the first line. At the end of
  // the input, or when reading fails, sets *line to empty and returns false,
  // and keeps doing so on later calls.
  bool nextLine(std::string_view* line);

  // Sets *lines to the next run of lines as read, whole, each ending with an
  // LF but the last line of the input, which may lack one, and returns true;
  // the view stays valid until the next call. The lines are not trimmed and
  // blank ones are included; a UTF-8 byte order mark at the very start is
  // not. At the end of the input, or when reading fails, sets *lines to empty
  // and returns false, as nextLine does; a last line that a failure may have
  // cut short is left out. Lines read this way are not counted by
  // lineNumber().
  bool nextLines(std::string_view* lines);

  // The physical line, counted from 1, of the line nextLine last returned:
  // blank lines count too.
  std::size_t lineNumber() const { return lineNumber_; }

  // True when the input ended because reading failed rather than at the end
  // of the file, so lines may be missing.
  bool failed() const { return failed_; }

  // The size of the file opened, when known, else 0: a bound for the bytes
  // the lines can hold.
  std::size_t sizeHint() const { return sizeHint_; }

  // The number of lines the input will give, estimated generously from its
  // start and its size, so that the caller can make room once; never more
  // than one per 8 bytes of the input.
  std::size_t lineCountHint() const { return lineCountHint_; }

  // Closes the file; nextLine then returns false.
  void close();

 private:
  void start();
  void fill();
  // Notes the line ends among the bytes just read, [from, end_).
  void noteLineEnds(std::size_t from);

  // A C stream for files: an iostream costs a locale at start-up.
  std::FILE* file_ = nullptr;
  std::istream* in_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t pos_ = 0;  // next unread byte in buffer_
  std::size_t end_ = 0;  // end of the bytes read into buffer_
  std::size_t lineNumber_ = 0;
  std::size_t sizeHint_ = 0;
  std::size_t lineCountHint_ = 0;
  bool inputEnded_ = false;
  bool readFailed_ = false;
  bool failed_ = false;
  WideText wideText_ = WideText::kNone;
  bool lfSeen_ = false;
  bool crBeforeText_ = false;
  bool lastWasCr_ = false;  // the last byte noted
};

#endif  // TARVOC_LINE_READER_H_
