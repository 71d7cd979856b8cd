// Finds every problem in a word list and names the line it is on.
#ifndef TARVOC_LIST_CHECK_H_
#define TARVOC_LIST_CHECK_H_

#include <string>

#include "line_reader.h"
#include "report.h"

// What a check found, besides its lines.
struct CheckResult {
  // The list could not be read, is no text or has CR line ends: nothing
  // was checked.
  bool notChecked = false;
  bool foundErrors = false;
  bool foundWarnings = false;
};

// Loads the list from `reader`, an opened word list named `file`, as tarvoc
// would, and writes to `out`, for each entry in list order, at most one
// "FILE:LINE: warning: ..." or "FILE:LINE: error: ..." line per check, then
// one summary line. tarvoc's own verdicts (a word too long, repeats, where
// the table passes its limit, text after an end mark) are errors and
// warnings as tarvoc decides them; the traps of exports (list_traps) come
// beside them. When reading fails, the list is no text (with a word on a
// ZIP file) or the lines end in CR alone, writes tarvoc's message for it
// instead and sets notChecked.
CheckResult checkWordList(const std::string& file, LineReader* reader, Report* out);

#endif  // TARVOC_LIST_CHECK_H_
