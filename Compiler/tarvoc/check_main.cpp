// tarvoc-check: every problem in a word list, with the line it is on.
#include <cstdio>
#include <string>

#include "compiler.h"
#include "list_check.h"

namespace {

// The run after the argument check, up to its exit status.
int check(const std::string& source, Report* out) {
  LineReader reader;
  if (!openWordList(source, &reader, out)) return kFailureStatus;
  const CheckResult result = checkWordList(source, &reader, out);
  return result.notChecked ? kFailureStatus : result.foundErrors ? 1 : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  Report out(stdout);
  if (argc != 2) {
    out.lines("Usage:\n  tarvoc-check <words.txt>\n");
    return finishRun(&out, "tarvoc-check", kFailureStatus);
  }
  if (answerOption(argv[1], "tarvoc-check", "tarvoc-check <words.txt>",
                   "Finds every problem in a vocabulary word list, with the line it is on.", &out)) {
    return finishRun(&out, "tarvoc-check", 0);
  }
  return runOrOutOfMemory(
      [&] { return finishRun(&out, "tarvoc-check", check(argv[1], &out)); },
      [&] { return outOfMemory(&out, "tarvoc-check", argv[1]); });
}
