// Reads a word list as trimmed, non-empty lines.
#ifndef TARVOC_LINE_READER_H_
#define TARVOC_LINE_READER_H_

#include <fstream>
#include <istream>
#include <string>

class LineReader {
 public:
  // Reads nothing until open() succeeds.
  LineReader();
  // Reads from `in`, which the caller owns and keeps alive.
  explicit LineReader(std::istream* in);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Opens the file at `path` in the platform's text mode. Returns false when
  // it cannot be opened for reading or names a directory.
  bool open(const std::string& path);

  // Sets *line to the next line that is not empty once trimmed of blanks, and
  // returns true. At the end of the input, or when reading fails, sets *line
  // to empty and returns false, and keeps doing so on later calls.
  bool nextLine(std::string* line);

  // True when the input ended because reading failed rather than at the end
  // of the file, so lines may be missing.
  bool failed() const { return failed_; }

 private:
  std::ifstream file_;
  std::istream* in_;
  bool failed_ = false;
};

#endif  // TARVOC_LINE_READER_H_
