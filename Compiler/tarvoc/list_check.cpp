#include "list_check.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiler.h"
#include "duplicates.h"
#include "list_traps.h"
#include "word_list.h"
#include "word_table.h"

namespace {

// "1 entry", "2 entries": `one` for 1, `many` otherwise.
std::string counted(std::uint64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

CheckResult checkWordList(const std::string& file, LineReader* reader, Report* out) {
  CheckResult result;
  WordList list;
  Traps traps;
  const bool loaded = loadWordList(reader, &list, [&](std::string_view line) {
    traps.see(reader->rawLine(), line, reader->lineNumber());
  });
  // The archives that spreadsheets and word processors save in.
  const bool zip = reader->head().substr(0, 4) == std::string_view("PK\x03\x04", 4);
  reader->close();
  const ReadVerdict verdict = readVerdict(*reader, loaded);
  if (!readWhole(file, verdict, out)) {
    if (verdict == ReadVerdict::kNotText && zip) {
      out->line({"  it is a ZIP file, as .xlsx, .ods and .docx are: export the sheet as text"});
    }
    result.notChecked = true;
    return result;
  }
  traps.settle();
  Findings findings(file, out);

  // The same rules as tarvoc's: an entry is dropped when an earlier one has
  // its word and translation.
  std::vector<std::uint32_t> sameWord;
  std::vector<std::uint32_t> samePair;
  findFirstOccurrences(list, &sameWord, &samePair);
  std::vector<bool> manyTranslations(list.size(), false);
  // The entry before each with the same word and translation, found through
  // the last of each pair so far: in a part of the list on its own, an entry
  // is dropped only when that one is in the part too.
  std::vector<std::uint32_t> lastOfPair(list.size());
  TableSize kept;
  std::uint64_t dropped = 0;
  std::uint64_t wordsWithManyTranslations = 0;
  // The table of the part of the list since the last split point.
  std::size_t partStart = 0;
  TableSize part;
  const std::string limit = std::to_string(kMaxTableBytes);
  const std::vector<std::size_t> longWords = fitOf(list).longWords;
  std::size_t nextLong = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string_view word = list.word(i);
    const std::string_view translation = list.translation(i);
    const std::size_t line = traps.lineOf(i);
    const bool repeat = samePair[i] != i;
    const std::uint32_t before = repeat ? lastOfPair[samePair[i]] : 0;
    lastOfPair[samePair[i]] = static_cast<std::uint32_t>(i);
    if (repeat) ++dropped;
    const bool longWord = nextLong < longWords.size() && longWords[nextLong] == i;
    if (longWord) ++nextLong;
    if (!traps.reportFirst(i, &findings)) {
      if (longWord) {
        findings.error(line, {"word is ", std::to_string(word.size()), " bytes, limit ", std::to_string(kMaxWordBytes)});
      }
      if (repeat) {
        findings.warning(line, {"repeats line ", std::to_string(traps.lineOf(samePair[i])), ", dropped"});
      } else if (sameWord[i] != i) {
        findings.error(line, {"'", shownWord(word), "' is also on line ", std::to_string(traps.lineOf(sameWord[i])),
                              " with another translation"});
        if (!manyTranslations[sameWord[i]]) {
          manyTranslations[sameWord[i]] = true;
          ++wordsWithManyTranslations;
        }
      }
      traps.reportRest(i, word, translation, &findings);
    }
    const std::uint64_t bytes = list.entryBytes(i).size();
    if (!repeat) kept.add(bytes);
    if (repeat && before >= partStart) continue;
    TableSize grown = part;
    grown.add(bytes);
    if (grown.fits()) {
      part = grown;
      continue;
    }
    TableSize alone;
    alone.add(bytes);
    if (!alone.fits()) {
      // No table holds it: the next part starts after it.
      findings.error(line, {"this entry alone needs ", std::to_string(alone.bytes()), " bytes, limit ", limit});
      partStart = i + 1;
      part = TableSize();
    } else {
      findings.error(line, {"the word table passes ", limit, " bytes here"});
      partStart = i;
      part = alone;
    }
  }
  // The mark comes after every entry, maybe on the last one's line.
  if (verdict == ReadVerdict::kTextAfterEndMark) {
    findings.error(reader->endMarkLine(), {"text after a 0x1A end mark: tarvoc refuses the list"});
  }
  if (list.size() == 0) findings.listWarning("the list has no entries, so words.bin will hold none");
  const std::uint64_t tableBytes = kept.bytes();
  // Rounded up, so that a table past the limit never shows as 100%.
  const std::uint64_t percent = (tableBytes * 100 + kMaxTableBytes - 1) / kMaxTableBytes;
  out->line({file, ": ", counted(list.size(), "entry", "entries"), ", ",
             counted(dropped, "repeat", "repeats"), " dropped, ",
             counted(wordsWithManyTranslations, "word", "words"),
             " with more than one translation, ", kWordTableName, " ", std::to_string(tableBytes), " bytes (",
             std::to_string(percent), "% of ", limit, ")"});
  result.foundErrors = findings.anyErrors();
  result.foundWarnings = findings.anyWarnings();
  return result;
}
