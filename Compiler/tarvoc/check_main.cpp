// tarvoc-check: every problem in a word list, with the line it is on.
#include <cstdio>
#include <string>

#include "compiler.h"
#include "list_check.h"

int main(int argc, char* argv[]) {
  OutputBuffer out(stdout);
  if (argc != 2) {
    out.append("Usage:\n  tarvoc-check <words.txt>\n");
    return finishRun(&out, "tarvoc-check", kFailureStatus);
  }
  const std::string source = argv[1];
  LineReader reader;
  if (!openWordList(source, &reader, &out)) {
    return finishRun(&out, "tarvoc-check", kFailureStatus);
  }
  const CheckResult result = checkWordList(source, &reader, &out);
  const int status = result.readFailed ? kFailureStatus : result.foundErrors ? 1 : 0;
  return finishRun(&out, "tarvoc-check", status);
}
