// tarvoc: compiles a TAB-separated word list into the word table words.bin.
#include <iostream>
#include <string>

#include "compiler.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    printUsage(std::cout);
    return kFailureStatus;
  }
  const std::string source = argv[1];
  LineReader reader;
  WordList list;
  if (!openWordList(source, &reader, std::cout)) return kFailureStatus;
  if (!readWordList(source, &reader, &list, std::cout)) return kFailureStatus;
  // A failed cleaned list must not stop the word table from being written.
  const bool cleaned = removeDuplicates(source, &list, std::cout);
  const bool compiled = compileWordTable(list, std::cout);
  return cleaned && compiled ? 0 : kFailureStatus;
}
