// tarvoc-check: every problem in a word list, with the line it is on.
#include <string>

#include "compiler.h"
#include "frame.h"
#include "list_check.h"

namespace {

// The run after the argument check, up to its exit status.
int check(const std::string& source, Report* out) {
  LineReader reader;
  if (!openWordList(source, &reader, out, true)) return kFailureStatus;
  const CheckResult result = checkWordList(source, &reader, out);
  return result.notChecked ? kFailureStatus : result.foundErrors ? 1 : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  Frame frame("tarvoc-check");
  if (argc != 2) {
    frame.out()->lines("Usage:\n  tarvoc-check <words.txt>\n");
    return frame.finish(kFailureStatus);
  }
  if (frame.answerOption(argv[1], "tarvoc-check <words.txt>",
                         "Finds every problem in a vocabulary word list, with the line it is on.\n")) {
    return frame.finish(0);
  }
  return frame.run([&] { return check(argv[1], frame.out()); },
                   [&] { return frame.outOfMemory(argv[1]); });
}
