// What several unit test files share: lists made from plain entries, files
// in a temporary directory and reports read back. Only the tests link it.
#ifndef TARVOC_TEST_SUPPORT_H_
#define TARVOC_TEST_SUPPORT_H_

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "line_reader.h"
#include "list_format.h"
#include "reference_scans.h"
#include "word_list.h"


// A list of `entries`; those with an empty word are dropped ones, so that a
// list compares before compaction.
WordList makeList(const PlainEntries& entries);
PlainEntries entriesOf(const WordList& list);

// A path in a temporary directory of the test run's own, made on first use.
std::string tempPath(const std::string& name);
void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);

// Writes `text` to a file of its own, named for `name`, and opens it.
// Returns the opened reader's result.
bool openText(const std::string& text, LineReader* reader, const std::string& name = "list.txt");

// The entries that loading `text` gives; loading must succeed.
PlainEntries loadText(const std::string& text);

// What tarvoc makes of the list `text`: the entries it loads into *list and
// its refusal (kNone when it takes the list).
ListRefusal compileText(const std::string& text, WordList* list);

// `list` as the one writer of lists writes it, in one string.
std::string listText(const WordList& list);

// tarvoc-check's report on the list `text`, named "l.txt", as written; with
// `result`, what the check found.
struct CheckResult;
std::string checkText(const std::string& text, CheckResult* result = nullptr);

// The findings of checkText without its summary line.
std::string findingsOf(const std::string& text);

// A stream to a temporary file, for a Report to write to, and what it got,
// with the line ends read back as LF.
class CapturedStream {
 public:
  CapturedStream();
  ~CapturedStream();
  CapturedStream(const CapturedStream&) = delete;
  CapturedStream& operator=(const CapturedStream&) = delete;
  std::FILE* stream() const { return file_; }
  std::string text() const;

 private:
  std::FILE* file_;
};

#endif  // TARVOC_TEST_SUPPORT_H_
