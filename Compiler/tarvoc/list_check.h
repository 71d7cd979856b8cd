// Finds every problem in a word list and names the line it is on: tarvoc's
// own verdicts on each entry, where a list too large is to be split, and the
// traps of exports (list_traps) beside them.
#ifndef TARVOC_LIST_CHECK_H_
#define TARVOC_LIST_CHECK_H_

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "line_reader.h"
#include "list_traps.h"
#include "report.h"
#include "word_list.h"

// Writes findings as "FILE:LINE: warning: TEXT" or "FILE:LINE: error: TEXT"
// and counts them.
class Findings {
 public:
  Findings(const std::string& file, Report* out) : file_(file), out_(out) {}
  void warning(std::size_t line, std::initializer_list<std::string_view> text) { add(line, false, text); }
  void error(std::size_t line, std::initializer_list<std::string_view> text) { add(line, true, text); }
  void add(std::size_t line, const Finding& finding) { add(line, finding.error, {finding.text}); }
  // A finding about the whole list: "FILE: warning: TEXT", "FILE: error: TEXT".
  void listWarning(std::string_view text);
  void listAdd(const Finding& finding);
  bool anyErrors() const { return errors_ > 0; }
  bool anyWarnings() const { return warnings_ > 0; }

 private:
  void add(std::size_t line, bool error, std::initializer_list<std::string_view> text);

  const std::string& file_;
  Report* out_;
  std::size_t errors_ = 0;
  std::size_t warnings_ = 0;
};

// Where a list too large for one table is to be cut, entry by entry as
// tarvoc would compile the parts: before `entry`, where the table passes its
// limit, or, for an entry that no table holds (`alone`, needing
// `aloneBytes`), after it. Repeats that tarvoc drops take no room, unless
// what they repeat went into an earlier part. In list order.
struct SplitPoint {
  std::size_t entry;
  bool alone;
  std::uint64_t aloneBytes;
};
std::vector<SplitPoint> splitPoints(const WordList& list, const std::vector<std::uint32_t>& samePair);

// What a check found, besides its lines.
struct CheckResult {
  // The list could not be opened or read, or was refused before its lines
  // were checked: nothing was checked.
  bool notChecked = false;
  bool foundErrors = false;
  bool foundWarnings = false;
};

// Opens the list at `source` to check it. False, with tarvoc's message and
// for "can't open file" the reason, when it cannot be opened or is refused
// at its start.
bool openListToCheck(const std::string& source, LineReader* reader, Report* out);

// Loads the list from `reader`, an opened word list named `file`, as tarvoc
// would, and writes to `out`, for each entry in list order, its traps' and
// tarvoc's findings, then one summary line. When reading fails, the list is
// no text (with a word on a ZIP file) or the lines end in CR alone, writes
// tarvoc's message for it instead and sets notChecked; a CR inside a line
// and text after an end mark are findings on their lines.
CheckResult checkWordList(const std::string& file, LineReader* reader, Report* out);

#endif  // TARVOC_LIST_CHECK_H_
