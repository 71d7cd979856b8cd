// tarvoc: compiles a TAB-separated word list into the word table words.bin.
#include <cstdio>
#include <string>

#include "compiler.h"

namespace {

// The run after the argument check, up to its exit status.
int compile(const std::string& source, Report* out) {
  LineReader reader;
  WordList list;
  if (!openWordList(source, &reader, out) || !checkNotAnOutput(source, out) ||
      !readWordList(source, &reader, &list, out)) {
    return kFailureStatus;
  }
  // A failed cleaned list must not stop the word table from being written.
  const bool cleaned = removeDuplicates(source, &list, out);
  const bool compiled = compileWordTable(list, out);
  return cleaned && compiled ? 0 : kFailureStatus;
}

}  // namespace

int main(int argc, char* argv[]) {
  Report out(stdout);
  if (argc != 2) {
    printUsage(&out);
    return finishRun(&out, "tarvoc", kFailureStatus);
  }
  return runOrOutOfMemory(
      [&] { return finishRun(&out, "tarvoc", compile(argv[1], &out)); },
      [&] { return outOfMemory(&out, "tarvoc", argv[1]); });
}
