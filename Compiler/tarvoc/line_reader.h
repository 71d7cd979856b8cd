// Reads a word list as trimmed, non-empty lines.
#ifndef TARVOC_LINE_READER_H_
#define TARVOC_LINE_READER_H_

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// The byte order mark that `bytes` start with, as reading takes it: UTF-32
// for FF FE 00 00 and 00 00 FE FF, else UTF-16 for FF FE and FE FF, UTF-8
// for EF BB BF, or none.
enum class ByteOrderMark { kNone, kUtf8, kUtf16, kUtf32 };
ByteOrderMark byteOrderMarkOf(std::string_view bytes);

class LineReader {
 public:
  LineReader() = default;
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Opens the file at `path` for reading as the platform's text mode reads
  // it: on Windows a 0x1A byte ends the input (a CR before an LF is a blank
  // either way). Returns false when it cannot be opened or names a
  // directory.
  bool open(const std::string& path);

  // The text a byte order mark at the start says the input is, when it is
  // not a word list: UTF-16 or UTF-32. Nothing is then read.
  enum class WideText { kNone, kUtf16, kUtf32 };
  WideText wideText() const { return wideText_; }

  // Sets *line to the next line that is not empty once trimmed of blanks, and
  // returns true; the view stays valid until the next call. A UTF-8 byte
  // order mark at the very start is not part of the first line. At the end of
  // the input, or when reading fails, sets *line to empty and returns false,
  // and keeps doing so on later calls; a last line that a failure may have
  // cut short is left out.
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

  // True, once the input is read, when its lines end in CR alone, as classic
  // Mac tools write them, and so read as few long lines: it holds a lone CR
  // (one followed by a byte that is not blank) and no fewer lone CRs than
  // LFs.
  bool hasCrLineEnds() const { return loneCrs_ > 0 && loneCrs_ >= lineFeeds_; }

  // True, once the input is read, when a 0x1A byte ended it (Windows only),
  // and the physical line that the byte is on.
  bool endedAtCtrlZ() const { return endedAtCtrlZ_; }
  std::size_t ctrlZLine() const { return lineFeeds_ + 1; }

  // Closes the file; nextLine then returns false.
  void close();

 private:
  void start();
  // Reads more of the input onto buffer_. False when it had ended.
  bool fill();
  // Sets raw_ to the next physical line. False at the end of the input.
  bool nextRawLine();

  std::FILE* file_ = nullptr;
  std::string buffer_;   // bytes read; those before pos_ are used
  std::size_t pos_ = 0;
  std::string_view raw_;
  std::size_t lineNumber_ = 0;
  std::size_t loneCrs_ = 0;
  bool crEndedBlock_ = false;
  std::size_t lineFeeds_ = 0;
  bool inputEnded_ = true;
  bool readFailed_ = false;
  bool failed_ = false;
  bool endedAtCtrlZ_ = false;
  WideText wideText_ = WideText::kNone;
};

#endif  // TARVOC_LINE_READER_H_
