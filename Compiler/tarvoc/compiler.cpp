#include "compiler.h"

#include <cstdio>

#include "atomic_file.h"
#include "duplicates.h"
#include "platform.h"
#include "word_table.h"

void printUsage(OutputBuffer* out) {
  out->append(
      "Tarvo midlet compiler. Version 1.1\n"
      "Usage:\n"
      "  tarvoc <words.txt>\n");
}

bool openWordList(const std::string& source, LineReader* reader,
                  OutputBuffer* out) {
  if (!reader->open(source)) {
    out->line("  can't open file: ", source);
    return false;
  }
  switch (reader->wideText()) {
    case LineReader::WideText::kNone:
      return true;
    case LineReader::WideText::kUtf16:
      out->line("error: word list is UTF-16 text - ", source);
      return false;
    case LineReader::WideText::kUtf32:
      out->line("error: word list is UTF-32 text - ", source);
      return false;
  }
  return true;
}

bool checkNotAnOutput(const std::string& source, OutputBuffer* out) {
  // Compiling a table from its own bytes would replace the table, maybe the
  // only copy of a lost list, with nonsense.
  if (!platform::sameFile(source, "words.bin") &&
      !platform::sameFile(source, cleanedListName(source))) {
    return true;
  }
  out->line("error: word list is the output file - ", source);
  return false;
}

bool readWordList(const std::string& source, LineReader* reader,
                  WordList* list, OutputBuffer* out) {
  const bool loaded = loadWordList(reader, list);
  // Closed before any output is written, so an output may replace the list.
  reader->close();
  if (!loaded) {
    out->line("error: can't read file - ", source);
    return false;
  }
  if (reader->hasCrLineEnds()) {
    out->line("error: word list has CR line ends - ", source);
    return false;
  }
  out->append("total ");
  out->number(list->size());
  out->line(" words in file ", source);
  return true;
}

bool removeDuplicates(const std::string& source, WordList* list,
                      OutputBuffer* out) {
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
  out->line("error: can't write file - ", name);
  return false;
}

bool compileWordTable(const WordList& list, OutputBuffer* out) {
  bool fits = true;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list.word(i).size() > kMaxWordBytes) {
      out->line("error: word too long - ", list.word(i));
      fits = false;
    }
  }
  const std::uint64_t size = wordTableSize(list);
  if (size > kMaxTableBytes) {
    out->append("error: word table too large - ");
    out->number(size);
    out->append(" bytes, limit ");
    out->number(kMaxTableBytes);
    out->append('\n');
    fits = false;
  }
  if (!fits) return false;
  out->flush();
  if (writeWordTable(list)) return true;
  out->line("error: can't write file - ", "words.bin");
  return false;
}

int finishRun(OutputBuffer* out, const char* program, int status) {
  if (out->flush()) return status;
  std::fprintf(stderr, "%s: can't write standard output\n", program);
  return kFailureStatus;
}

int outOfMemory(OutputBuffer* out, const char* program, const char* source) {
  // Straight to the stream: the buffer may have no room, and room is memory.
  out->flush();
  std::fputs("error: not enough memory - ", stdout);
  std::fputs(source, stdout);
  std::fputs("\n", stdout);
  return finishRun(out, program, kFailureStatus);
}
