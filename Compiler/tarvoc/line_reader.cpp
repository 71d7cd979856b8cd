#include "line_reader.h"

#include "platform.h"
#include "text_fields.h"

namespace {

// getline sets failbit together with eofbit when it meets the very end; any
// other failure (badbit from a read error, failbit alone from a line longer
// than a string holds) means lines were lost.
bool brokenStream(const std::istream& in) {
  return in.bad() || (in.fail() && !in.eof());
}

}  // namespace

LineReader::LineReader() : in_(&file_) {}

LineReader::LineReader(std::istream* in) : in_(in) {}

bool LineReader::open(const std::string& path) {
  // On Linux a directory opens as a stream and fails only when read.
  if (platform::isDirectory(path)) return false;
  file_.open(path, std::ios::in);
  return file_.is_open();
}

bool LineReader::nextLine(std::string* line) {
  while (in_->good()) {
    std::getline(*in_, *line);
    if (brokenStream(*in_)) break;
    *line = trimBlanks(*line);
    if (!line->empty()) return true;
  }
  if (brokenStream(*in_)) failed_ = true;
  line->clear();
  return false;
}
