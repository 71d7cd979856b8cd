// tarvoc-check: every problem in a word list, with the line it is on.
#include <string>

#include "frame.h"
#include "list_check.h"

namespace {

constexpr char kUsage[] = "tarvoc-check [--strict] <words.txt>";

// The run after the arguments, up to its exit status: 1 for errors, and
// with `strict` for warnings too.
int check(const std::string& source, bool strict, Report* out) {
  LineReader reader;
  if (!openListToCheck(source, &reader, out)) return kFailureStatus;
  const CheckResult result = checkWordList(source, &reader, out);
  if (result.notChecked) return kFailureStatus;
  return result.foundErrors || (strict && result.foundWarnings) ? 1 : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  Frame frame("tarvoc-check");
  const bool strict = argc == 3 && std::string(argv[1]) == "--strict";
  // --strict alone is the option without its list, not a list's name.
  if ((argc != 2 && !strict) || (argc == 2 && std::string(argv[1]) == "--strict")) {
    frame.printUsage(kUsage);
    return frame.finish(kFailureStatus);
  }
  const char* source = argv[argc - 1];
  if (!strict && frame.answerOption(source, kUsage,
                                    "Finds every problem in a vocabulary word list, with the line it is on.\n"
                                    "Exits with 1 for errors, and with --strict for warnings too.\n")) {
    return frame.finish(0);
  }
  return frame.run([&] { return check(source, strict, frame.out()); },
                   [&] { return frame.outOfMemory(source); });
}
