#include "list_check.h"

#include <charconv>
#include <string>

#include "duplicates.h"
#include "list_format.h"
#include "output_files.h"
#include "platform.h"
#include "word_table.h"

void Findings::add(std::size_t line, bool error, std::initializer_list<std::string_view> text) {
  ++(error ? errors_ : warnings_);
  char number[24];
  const auto digits = std::to_chars(number, number + sizeof number, line);
  std::string_view pieces[16] = {file_, ":", std::string_view(number, static_cast<std::size_t>(digits.ptr - number)),
                                 ": ", error ? "error: " : "warning: "};
  std::size_t count = 5;
  for (const std::string_view piece : text) {
    if (count < sizeof pieces / sizeof pieces[0]) pieces[count++] = piece;
  }
  out_->line(pieces, count);
}

void Findings::listWarning(std::string_view text) {
  ++warnings_;
  out_->line({file_, ": warning: ", text});
}

void Findings::listAdd(const Finding& finding) {
  ++(finding.error ? errors_ : warnings_);
  out_->line({file_, finding.error ? ": error: " : ": warning: ", finding.text});
}

std::vector<SplitPoint> splitPoints(const WordList& list, const std::vector<std::uint32_t>& samePair) {
  std::vector<SplitPoint> points;
  // The entry before each with the same word and translation, found through
  // the last of each pair so far: in a part of the list on its own, an entry
  // is dropped only when that one is in the part too.
  std::vector<std::uint32_t> lastOfPair(list.size());
  // The table of the part of the list since the last split point.
  std::size_t partStart = 0;
  TableSize part;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const bool repeat = samePair[i] != i;
    const std::uint32_t before = repeat ? lastOfPair[samePair[i]] : 0;
    lastOfPair[samePair[i]] = static_cast<std::uint32_t>(i);
    if (repeat && before >= partStart) continue;
    const std::uint64_t bytes = list.entryBytes(i).size();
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
      points.push_back({i, true, alone.bytes()});
      partStart = i + 1;
      part = TableSize();
    } else {
      points.push_back({i, false, 0});
      partStart = i;
      part = alone;
    }
  }
  return points;
}

namespace {

// The list that tarvoc-import would write from the workbook `source`: its
// name with ".txt" for its extension.
std::string listNameFor(const std::string& source) {
  const std::size_t name = platform::nameStart(source);
  const std::size_t dot = source.rfind('.');
  const std::string stem = dot != std::string::npos && dot > name ? source.substr(0, dot) : source;
  return stem + ".txt" == source ? stem + "-list.txt" : stem + ".txt";
}

}  // namespace

bool openListToCheck(const std::string& source, LineReader* reader, Report* out) {
  ListRefusal refusal;
  const Failure opened = openList(source, reader, &refusal);
  if (!opened.ok()) {
    out->line({"  can't open file: ", source, failureReason(opened)});
    return false;
  }
  if (refusal == ListRefusal::kNone) return true;
  out->line({refusalMessage(refusal, source, ReadFacts())});
  if (refusal == ListRefusal::kUtf16 || refusal == ListRefusal::kUtf32) {
    out->line({"  tarvoc-import reads it and writes a list that tarvoc takes"});
  }
  switch (documentOf(reader->head())) {
    case Document::kZip:
      out->line({"  it is a workbook: tarvoc-import ", source, " ", listNameFor(source),
                 " writes its first sheet as a list"});
      break;
    case Document::kOle2:
      out->line({"  it is an Excel 97-2003 workbook: save it as .xlsx, which tarvoc-import reads"});
      break;
    case Document::kNone:
      break;
  }
  return false;
}

namespace {

// The figures of the summary line.
struct Summary {
  std::uint64_t dropped = 0;
  std::uint64_t wordsWithManyTranslations = 0;
  TableSize kept;
};

void writeSummary(const std::string& file, std::size_t entries, const Summary& summary, Report* out) {
  const std::string limit = std::to_string(kMaxTableBytes);
  const std::uint64_t tableBytes = summary.kept.bytes();
  // Rounded up, so that a table past the limit never shows as 100%.
  const std::uint64_t percent = (tableBytes * 100 + kMaxTableBytes - 1) / kMaxTableBytes;
  out->line({file, ": ", counted(entries, "entry", "entries"), ", ", counted(summary.dropped, "repeat", "repeats"),
             " dropped, ", counted(summary.wordsWithManyTranslations, "word", "words"),
             " with more than one translation, ", kWordTableName, " ", std::to_string(tableBytes), " bytes (",
             std::to_string(percent), "% of ", limit, ")"});
}

}  // namespace

CheckResult checkWordList(const std::string& file, LineReader* reader, Report* out) {
  CheckResult result;
  WordList list;
  Traps traps;
  ReadFacts facts;
  const bool loaded = loadWordList(reader, &list, &facts, [&](std::string_view raw, std::string_view line) {
    traps.see(raw, line, reader->lineNumber());
  });
  reader->close();
  const ListRefusal refusal = refusalOnceRead(facts, loaded);
  // A CR inside a line, and text after an end mark, are findings on their
  // lines; the rest leave no lines to check.
  if (refusal != ListRefusal::kNone && refusal != ListRefusal::kCrInside &&
      refusal != ListRefusal::kTextAfterEndMark) {
    out->line({refusalMessage(refusal, file, facts)});
    result.notChecked = true;
    return result;
  }
  traps.settle();
  Findings findings(file, out);
  for (const Finding& f : traps.listFindings()) findings.listAdd(f);

  // The same rules as tarvoc's: an entry is dropped when an earlier one has
  // its word and translation.
  std::vector<std::uint32_t> sameWord;
  std::vector<std::uint32_t> samePair;
  findFirstOccurrences(list, &sameWord, &samePair);
  const std::vector<SplitPoint> splits = splitPoints(list, samePair);
  std::size_t nextSplit = 0;
  const std::vector<std::size_t> longWords = fitOf(list).longWords;
  std::size_t nextLong = 0;
  std::vector<bool> manyTranslations(list.size(), false);
  Summary summary;
  std::vector<Finding> found;
  const std::string limit = std::to_string(kMaxTableBytes);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string_view word = list.word(i);
    const std::size_t line = traps.lineOf(i);
    const bool repeat = samePair[i] != i;
    const bool longWord = nextLong < longWords.size() && longWords[nextLong] == i;
    if (longWord) ++nextLong;
    found.clear();
    const bool appHeader = traps.kindFindings(i, &found);
    for (const Finding& f : found) findings.add(line, f);
    if (!appHeader) {
      // tarvoc's own verdicts on the entry.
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
          ++summary.wordsWithManyTranslations;
        }
      }
      found.clear();
      traps.lineFindings(i, word, list.translation(i), &found);
      for (const Finding& f : found) findings.add(line, f);
    }
    if (repeat) {
      ++summary.dropped;
    } else {
      summary.kept.add(list.entryBytes(i).size());
    }
    if (nextSplit < splits.size() && splits[nextSplit].entry == i) {
      const SplitPoint& split = splits[nextSplit++];
      if (split.alone) {
        findings.error(line, {"this entry alone needs ", std::to_string(split.aloneBytes), " bytes, limit ", limit});
      } else {
        findings.error(line, {"the word table passes ", limit, " bytes here"});
      }
    }
  }
  // The mark comes after every entry, maybe on the last one's line.
  if (facts.textAfterEndMark) {
    findings.error(reader->endMarkLine(), {"text after a 0x1A end mark: tarvoc refuses the list"});
  }
  if (list.size() == 0) findings.listWarning("the list has no entries, so words.bin will hold none");
  writeSummary(file, list.size(), summary, out);
  result.foundErrors = findings.anyErrors();
  result.foundWarnings = findings.anyWarnings();
  return result;
}
