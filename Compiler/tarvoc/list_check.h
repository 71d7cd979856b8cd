// Finds every problem in a word list and names the line it is on.
#ifndef TARVOC_LIST_CHECK_H_
#define TARVOC_LIST_CHECK_H_

#include <string>
#include <string_view>

#include "line_reader.h"
#include "report.h"

// What a check found, besides its lines.
struct CheckResult {
  // The list could not be read, or has CR line ends: nothing was checked.
  bool notChecked = false;
  bool foundErrors = false;
};

// Loads the list from `reader`, an opened word list named `file`, as tarvoc
// would, and writes to `out`, for each entry in list order, at most one
// "FILE:LINE: warning: ..." or "FILE:LINE: error: ..." line per check, then
// one summary line. When reading fails or the lines end in CR alone, writes
// tarvoc's message for it instead and sets notChecked.
CheckResult checkWordList(const std::string& file, LineReader* reader,
                          Report* out);

// True when `text` is valid UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

#endif  // TARVOC_LIST_CHECK_H_
