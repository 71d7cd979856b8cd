// tarvoc: compiles a TAB-separated word list into the word table words.bin.
#include <cstdio>
#include <string>

#include "compiler.h"

int main(int argc, char* argv[]) {
  OutputBuffer out(stdout);
  if (argc != 2) {
    printUsage(&out);
    return finishRun(&out, "tarvoc", kFailureStatus);
  }
  const std::string source = argv[1];
  LineReader reader;
  WordList list;
  if (!openWordList(source, &reader, &out) ||
      !readWordList(source, &reader, &list, &out)) {
    return finishRun(&out, "tarvoc", kFailureStatus);
  }
  // A failed cleaned list must not stop the word table from being written.
  const bool cleaned = removeDuplicates(source, &list, &out);
  const bool compiled = compileWordTable(list, &out);
  return finishRun(&out, "tarvoc", cleaned && compiled ? 0 : kFailureStatus);
}
