// tarvoc: compiles a TAB-separated word list into the word table words.bin.
#include <string>

#include "compiler.h"
#include "frame.h"

namespace {

// The run after the argument check, up to its exit status.
int compile(const std::string& source, Report* out) {
  LineReader reader;
  WordList list;
  if (!checkNotAnOutput(source, out) || !openWordList(source, &reader, out) ||
      !readWordList(source, &reader, &list, out)) {
    return kFailureStatus;
  }
  // A failed cleaned list must not stop the word table from being written.
  const bool cleaned = removeDuplicates(source, reader.isRegularFile(), &list, out);
  if (!compileWordTable(source, list, out)) return kFailureStatus;
  return cleaned ? 0 : kFailureStatus;
}

}  // namespace

int main(int argc, char* argv[]) {
  Frame frame("tarvoc");
  if (argc != 2) {
    printUsage(frame.out());
    return frame.finish(kFailureStatus);
  }
  // tarvoc has no options: asked the Windows way, it answers as to a wrong
  // argument count, and says where its manual is.
  if (Frame::asksForUsage(argv[1])) {
    printUsage(frame.out());
    frame.printManualHint();
    return frame.finish(kFailureStatus);
  }
  return frame.run([&] { return compile(argv[1], frame.out()); },
                   [&] { return frame.outOfMemory(argv[1]); });
}
