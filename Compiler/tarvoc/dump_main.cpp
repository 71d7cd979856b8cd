// tarvoc-dump: writes a word table back out as a word list.
//
// Its output is meant to be redirected into a list, so every error goes to
// standard error, and a table is checked whole before any of it is written.
#include <string>
#include <string_view>

#include "frame.h"
#include "list_format.h"
#include "table_dump.h"

namespace {

constexpr char kUsage[] = "tarvoc-dump <words.bin>";

// The run after the argument check, up to its exit status.
int dump(const std::string& source, Frame* frame) {
  std::string bytes;
  const Failure read = readTableFile(source, &bytes);
  WordList list;
  const Failure decoded = read.ok() ? decodeTable(bytes, &list) : read;
  switch (decoded.cause) {
    case Failure::Cause::kNone:
      break;
    case Failure::Cause::kCannotRead:
      return frame->fail({source, ": can't read file"});
    case Failure::Cause::kCorruptTable:
      return frame->fail({source, ": corrupt word table - ", decoded.detail});
    default:
      return frame->fail({source, ": can't open file", failureReason(decoded)});
  }
  Report* out = frame->out();
  writeListText(list, [out](std::string_view piece) {
    out->lines(piece);
    return true;
  });
  // A table that another tool made may hold what no list line can; its dump
  // is still worth having, but it compiles to another table.
  const DumpFaults faults = dumpFaults(list);
  for (const std::size_t entry : faults.unwritable) {
    frame->fail({source, ": entry ", std::to_string(entry),
                 " cannot be written as a list line, so the dump does not compile back to this table"});
  }
  if (faults.crLineEnds) {
    frame->fail({source, ": the dump has CR line ends, so it does not compile back to this table"});
  }
  return faults.unwritable.empty() && !faults.crLineEnds ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  Frame frame("tarvoc-dump");
  if (argc != 2) {
    frame.printUsage(kUsage, true);
    return kFailureStatus;
  }
  if (frame.answerOption(argv[1], kUsage, "Writes a word table back out as a word list, on standard output.\n")) {
    return frame.finish(0);
  }
  // What was held of the list is dropped when memory runs out: a part of a
  // table is no recovery.
  return frame.run([&] { return dump(argv[1], &frame); },
                   [&] { return frame.fail({argv[1], ": not enough memory"}); });
}
