#include "compiler.h"

#include <cstdio>

#include "atomic_file.h"
#include "duplicates.h"
#include "messages.h"
#include "platform.h"
#include "word_table.h"

void printUsage(Report* out) {
  out->lines(
      "Tarvo midlet compiler. Version 1.1\n"
      "Usage:\n"
      "  tarvoc <words.txt>\n");
}

bool answerOption(const std::string& arg, const char* program, const char* usage,
                  const char* about, Report* out) {
  if (arg == "--version") {
    out->line({program, " ", TARVOC_VERSION});
    return true;
  }
  if (arg != "--help") return false;
  out->line({"Usage: ", usage});
  out->line({about});
#ifdef _WIN32
  out->line({"The manual: ", program, ".html, beside the program."});
#else
  out->line({"The manual: man ", program});
#endif
  return true;
}

bool openWordList(const std::string& source, LineReader* reader,
                  Report* out) {
  if (!reader->open(source)) {
    out->line({kCantOpenFile, source});
    return false;
  }
  switch (reader->wideText()) {
    case LineReader::WideText::kNone:
      return true;
    case LineReader::WideText::kUtf16:
      out->line({kUtf16List, source});
      return false;
    case LineReader::WideText::kUtf32:
      out->line({kUtf32List, source});
      return false;
  }
  return true;
}

bool checkNotAnOutput(const std::string& source, Report* out) {
  // Compiling a table from its own bytes would replace the table, maybe the
  // only copy of a lost list, with nonsense.
  if (!platform::sameFile(source, "words.bin") &&
      !platform::sameFile(source, cleanedListName(source))) {
    return true;
  }
  out->line({"error: word list is the output file - ", source});
  return false;
}

bool readWordList(const std::string& source, LineReader* reader,
                  WordList* list, Report* out) {
  const bool loaded = loadWordList(reader, list);
  // Closed before any output is written, so an output may replace the list.
  reader->close();
  if (!readWhole(source, *reader, loaded, out)) return false;
  out->line({"total ", std::to_string(list->size()), " words in file ", source});
  return true;
}

bool removeDuplicates(const std::string& source, WordList* list,
                      Report* out) {
  if (!resolveDuplicates(list, out)) return true;
  compactWordList(list);
  // The report goes out before the file appears.
  out->flush();
  const std::string name = cleanedListName(source);
  AtomicFile cleaned;
  if (cleaned.create(name, true) && writeCleanedList(*list, cleaned.stream()) &&
      cleaned.commit()) {
    return true;
  }
  out->line({"error: can't write file - ", name});
  return false;
}

bool compileWordTable(const WordList& list, Report* out) {
  bool fits = true;
  std::uint64_t stringBytes = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!wordFits(list.word(i).size())) {
      out->line({"error: word too long - ", shownWord(list.word(i))});
      fits = false;
    }
    stringBytes += list.entryBytes(i).size();
  }
  if (!tableFits(list.size(), stringBytes)) {
    out->line({"error: word table too large - ",
               std::to_string(wordTableSize(list.size(), stringBytes)), " bytes, limit ",
               std::to_string(kMaxTableBytes)});
    fits = false;
  }
  if (!fits) return false;
  out->flush();
  if (writeWordTable(list)) return true;
  out->line({"error: can't write file - ", "words.bin"});
  return false;
}

int finishRun(Report* out, const char* program, int status) {
  if (out->flush()) return status;
  std::fprintf(stderr, "%s: can't write standard output\n", program);
  return kFailureStatus;
}

int outOfMemory(Report* out, const char* program, const char* source) {
  out->line({kNotEnoughMemory, source});
  return finishRun(out, program, kFailureStatus);
}
