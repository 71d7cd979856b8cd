#include "compiler.h"

#include <cerrno>
#include <cstdio>

#include "atomic_file.h"
#include "duplicates.h"
#include "platform.h"
#include "word_table.h"

void printUsage(Report* out) {
  out->lines(
      "Tarvo midlet compiler. Version 1.1\n"
      "Usage:\n"
      "  tarvoc <words.txt>\n");
}

bool openWordList(const std::string& source, LineReader* reader, Report* out, bool withReason) {
  if (!reader->open(source)) {
    out->line({"  can't open file: ", source,
               withReason ? failureReason(reader->openError(), source) : std::string()});
    return false;
  }
  // A table copied beside the lists and compiled would replace words.bin
  // with a few entries of its index bytes.
  WordList table;
  std::string reason;
  if ((reader->headIsWhole() && readWordTable(reader->head(), &table, &reason)) ||
      startsAsWordTable(reader->head())) {
    out->line({"error: word list is a word table - ", source});
    return false;
  }
  switch (reader->wideText()) {
    case LineReader::WideText::kNone:
      return true;
    case LineReader::WideText::kUtf16:
      out->line({"error: word list is UTF-16 text - ", source});
      return false;
    case LineReader::WideText::kUtf32:
      out->line({"error: word list is UTF-32 text - ", source});
      return false;
  }
  return true;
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

ReadVerdict readVerdict(const LineReader& reader, bool loaded) {
  if (!loaded) return ReadVerdict::kCannotRead;
  if (reader.hasNul()) return ReadVerdict::kNotText;
  if (reader.hasCrLineEnds()) return ReadVerdict::kCrLineEnds;
  // The reader cannot see a line end there: whatever follows the CR joins
  // the entry.
  if (reader.firstLoneCrLine() != 0) return ReadVerdict::kCrInside;
  if (reader.hasTextAfterEndMark()) return ReadVerdict::kTextAfterEndMark;
  return ReadVerdict::kFine;
}

bool readWhole(const std::string& source, ReadVerdict verdict, Report* out) {
  switch (verdict) {
    case ReadVerdict::kCannotRead:
      out->line({"error: can't read file - ", source});
      return false;
    case ReadVerdict::kNotText:
      out->line({"error: word list is not text - ", source});
      return false;
    case ReadVerdict::kCrLineEnds:
      out->line({"error: word list has CR line ends - ", source});
      return false;
    default:
      return true;
  }
}

bool readWordList(const std::string& source, LineReader* reader, WordList* list, Report* out) {
  const bool loaded = loadWordList(reader, list);
  // Closed before any output is written, so an output may replace the list.
  reader->close();
  const ReadVerdict verdict = readVerdict(*reader, loaded);
  if (!readWhole(source, verdict, out)) return false;
  if (verdict == ReadVerdict::kCrInside) {
    out->line({"error: word list has a CR inside line ", std::to_string(reader->firstLoneCrLine()), " - ", source});
    return false;
  }
  if (verdict == ReadVerdict::kTextAfterEndMark) {
    out->line({"error: word list has text after a 0x1A end mark - ", source});
    return false;
  }
  out->line({"total ", std::to_string(list->size()), " words in file ", source});
  return true;
}

Cleaned removeDuplicates(const std::string& source, bool fromRegularFile, WordList* list, Report* out) {
  if (!resolveDuplicates(list, out)) return Cleaned::kNotNeeded;
  compactWordList(list);
  // The report goes out before the file appears.
  out->flush();
  const std::string name = cleanedListName(source);
  // Beside /dev/stdin it would be a new file among the system's own.
  if (!fromRegularFile) {
    out->line({"error: can't write file - ", name, " (the list is not a regular file)"});
    return Cleaned::kFailed;
  }
  AtomicFile cleaned;
  if (cleaned.create(name, true)) {
    if (!writeCleanedList(*list, cleaned.stream())) cleaned.noteWriteError();
    if (cleaned.commit()) return Cleaned::kWritten;
  }
  out->line({"error: can't write file - ", name, cleaned.reason()});
  return Cleaned::kFailed;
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
  std::string reason;
  if (writeWordTable(list, &reason)) return true;
  out->line({"error: can't write file - ", kWordTableName, reason});
  return false;
}
