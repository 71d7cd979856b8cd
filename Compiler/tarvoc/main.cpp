// tarvoc: compiles a TAB-separated word list into the word table words.bin.
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>

#include "compiler.h"

namespace {

// The run after the argument check, up to its exit status.
int compile(const std::string& source, OutputBuffer* out) {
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
  OutputBuffer out(stdout);
  if (argc != 2) {
    printUsage(&out);
    return finishRun(&out, "tarvoc", kFailureStatus);
  }
  // The library's way to say that memory ran out. By the time it is caught
  // the run's files are closed and its temporary file removed.
  try {
    return finishRun(&out, "tarvoc", compile(argv[1], &out));
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return outOfMemory(&out, "tarvoc", argv[1]);
}
