#include "compiler.h"

#include "duplicates.h"
#include "list_format.h"
#include "output_files.h"
#include "platform.h"
#include "word_table.h"

void printUsage(Report* out) {
  out->lines(
      "Tarvo midlet compiler. Version 1.1\n"
      "Usage:\n"
      "  tarvoc <words.txt>\n");
}

bool checkNotAnOutput(const std::string& source, Report* out) {
  // Compiling a table from its own bytes would replace the table, maybe the
  // only copy of a lost list, with nonsense.
  if (!platform::sameFile(source, kWordTableName) &&
      !platform::sameFile(source, cleanedListName(source))) {
    return true;
  }
  out->line({"error: word list is the output file - ", source});
  return false;
}

bool openWordList(const std::string& source, LineReader* reader, Report* out) {
  ListRefusal refusal;
  if (!openList(source, reader, &refusal).ok()) {
    out->line({"  can't open file: ", source});
    return false;
  }
  if (refusal == ListRefusal::kNone) return true;
  out->line({refusalMessage(refusal, source, ReadFacts())});
  return false;
}

bool readWordList(const std::string& source, LineReader* reader, WordList* list, Report* out) {
  ReadFacts facts;
  const bool loaded = loadWordList(reader, list, &facts);
  // Closed before any output is written, so an output may replace the list.
  reader->close();
  const ListRefusal refusal = refusalOnceRead(facts, loaded);
  if (refusal != ListRefusal::kNone) {
    out->line({refusalMessage(refusal, source, facts)});
    return false;
  }
  out->line({"total ", std::to_string(list->size()), " words in file ", source});
  return true;
}

bool removeDuplicates(const std::string& source, bool fromRegularFile, WordList* list, Report* out) {
  if (!resolveDuplicates(list, out)) return true;
  compactWordList(list);
  // The report goes out before the file appears.
  out->flush();
  const std::string name = cleanedListName(source);
  // Beside /dev/stdin it would be a new file among the system's own.
  const Failure written =
      fromRegularFile ? writeCleanedList(*list, source) : Failure::of(Failure::Cause::kNotRegularList, name);
  if (written.ok()) return true;
  out->line({"error: can't write file - ", name, failureReason(written)});
  return false;
}

bool compileWordTable(const std::string& source, const WordList& list, Report* out) {
  const TableFit fit = fitOf(list);
  for (const std::size_t i : fit.longWords) {
    out->line({"error: word too long - ", shownWord(list.word(i))});
  }
  if (!fit.size.fits()) {
    out->line({"error: word table too large - ", std::to_string(fit.size.bytes()), " bytes, limit ",
               std::to_string(kMaxTableBytes)});
    out->line({"  tarvoc-check ", source, " names the lines to split it at"});
  }
  if (!fit.fits) return false;
  out->flush();
  const Failure written = writeWordTable(list);
  if (written.ok()) return true;
  out->line({"error: can't write file - ", kWordTableName, failureReason(written)});
  return false;
}
