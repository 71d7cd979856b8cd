#include "list_check.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "duplicates.h"
#include "compiler.h"
#include "list_line.h"
#include "word_list.h"
#include "word_table.h"

bool isValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = p + text.size();
  while (p < end) {
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    std::size_t length;
    // The bounds of the second byte rule out overlong forms, surrogates
    // and code points above U+10FFFF.
    unsigned char low = 0x80, high = 0xbf;
    if (c >= 0xc2 && c <= 0xdf) {
      length = 2;
    } else if (c >= 0xe0 && c <= 0xef) {
      length = 3;
      if (c == 0xe0) low = 0xa0;
      if (c == 0xed) high = 0x9f;
    } else if (c >= 0xf0 && c <= 0xf4) {
      length = 4;
      if (c == 0xf0) low = 0x90;
      if (c == 0xf4) high = 0x8f;
    } else {
      return false;
    }
    if (static_cast<std::size_t>(end - p) < length) return false;
    if (p[1] < low || p[1] > high) return false;
    for (std::size_t k = 2; k < length; ++k) {
      if (p[k] < 0x80 || p[k] > 0xbf) return false;
    }
    p += length;
  }
  return true;
}

namespace {

enum class Encoding : unsigned char { kAscii, kUtf8, kOther };

// A cell that a spreadsheet quoted, as a line's fields show it.
enum class QuotedCell : unsigned char { kNone, kOverLines, kHoldsTab };

struct LineFacts {
  std::size_t number;
  Encoding encoding;
  bool nul;
  bool appHeader;          // a flashcard app's header line
  unsigned appColumn;      // 1 or 2: the column that a header line names, else 0
  const char* appColumnHolds;
  bool leadingTab;
  bool noTabButSpace;
  bool tabsOnlyAtEnds;     // its TABs, all among the blanks trimmed away
  bool loneCr;
  QuotedCell cell;
  std::size_t cellEnd;     // the line a cell over lines ends on, 0 if none
};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool startsIgnoringCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && equalsIgnoringCase(s.substr(0, prefix.size()), prefix);
}

std::size_t quotesIn(std::string_view s) {
  return static_cast<std::size_t>(std::count(s.begin(), s.end(), '"'));
}

// The header lines that a flashcard app's plain-text export starts with.
void noteAppHeader(std::string_view line, LineFacts* facts) {
  static const char* const kHeaders[] = {"separator:", "html:", "tags:", "columns:", "notetype:",
                                         "deck:", "guid column:", "notetype column:", "deck column:",
                                         "tags column:", "if matches:"};
  if (line.empty() || line[0] != '#') return;
  const std::string_view rest = line.substr(1);
  for (const char* header : kHeaders) {
    if (startsIgnoringCase(rest, header)) facts->appHeader = true;
  }
  static const struct {
    const char* header;
    const char* holds;
  } kColumns[] = {{"guid column:", "guid"}, {"notetype column:", "notetype"}, {"deck column:", "deck"}};
  for (const auto& column : kColumns) {
    if (!startsIgnoringCase(rest, column.header)) continue;
    const std::string_view number = trimBlanks(rest.substr(std::string_view(column.header).size()));
    if (number == "1" || number == "2") {
      facts->appColumn = static_cast<unsigned>(number[0] - '0');
      facts->appColumnHolds = column.holds;
    }
  }
}

// The first piece of markup in `field`, as a flashcard app with HTML on
// writes it, cut to 40 bytes; empty when there is none.
std::string_view markupIn(std::string_view field) {
  static const char* const kTags[] = {"br", "div", "p", "span", "b", "i", "u", "img", "font", "sup", "sub", "hr"};
  static const char* const kEntities[] = {"&nbsp;", "&amp;", "&lt;", "&gt;", "&quot;"};
  const auto upTo = [&field](std::size_t start, char end) {
    const std::size_t found = field.find(end, start);
    const std::size_t stop = found == std::string_view::npos ? field.size() : found + 1;
    return field.substr(start, std::min<std::size_t>(stop - start, 40));
  };
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const auto isHex = [&isDigit](char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  };
  for (std::size_t i = 0; i < field.size(); ++i) {
    const std::string_view at = field.substr(i);
    if (at[0] == '<') {
      const std::size_t name = at.size() > 1 && at[1] == '/' ? 2 : 1;
      for (const char* tag : kTags) {
        const std::size_t end = name + std::strlen(tag);
        if (end < at.size() && equalsIgnoringCase(at.substr(name, end - name), tag) &&
            (at[end] == '>' || at[end] == '/' || isBlank(at[end]))) {
          return upTo(i, '>');
        }
      }
    } else if (at[0] == '&') {
      for (const char* entity : kEntities) {
        if (at.substr(0, std::strlen(entity)) == entity) return at.substr(0, std::strlen(entity));
      }
      if (at.size() > 2 && at[1] == '#') {
        const bool hex = at.size() > 3 && (at[2] == 'x' || at[2] == 'X');
        std::size_t k = hex ? 3 : 2;
        const std::size_t digits = k;
        while (k < at.size() && (hex ? isHex(at[k]) : isDigit(at[k]))) ++k;
        if (k > digits && k < at.size() && at[k] == ';') return at.substr(0, std::min<std::size_t>(k + 1, 40));
      }
    } else if (at[0] == '[' && at.substr(0, 7) == "[sound:") {
      return upTo(i, ']');
    } else if (at[0] == '{' && at.substr(0, 3) == "{{c") {
      std::size_t k = 3;
      while (k < at.size() && isDigit(at[k])) ++k;
      if (k > 3 && at.substr(k, 2) == "::") return at.substr(0, std::min<std::size_t>(k + 2, 40));
    }
  }
  return std::string_view();
}

bool inQuotes(std::string_view field) {
  return field.size() >= 2 && field.front() == '"' && field.back() == '"';
}

bool isColumnName(std::string_view field) {
  static const char* const kNames[] = {"word", "words", "translation", "translations", "front", "back",
                                       "term", "definition", "question", "answer", "english", "french",
                                       "german", "spanish", "italian", "russian", "source", "target"};
  for (const char* name : kNames) {
    if (equalsIgnoringCase(field, name)) return true;
  }
  return false;
}

// What the checks need of each line as the list loads, in one pass.
struct Facts {
  void see(std::string_view raw, std::string_view line, std::size_t number) {
    LineFacts f{};
    f.number = number;
    bool high = false;
    for (const char c : line) {
      if (static_cast<unsigned char>(c) >= 0x80) {
        high = true;
        break;
      }
    }
    f.encoding = !high ? Encoding::kAscii : isValidUtf8(line) ? Encoding::kUtf8 : Encoding::kOther;
    if (f.encoding == Encoding::kUtf8) {
      ++utf8Lines;
      if (firstUtf8Line == 0) firstUtf8Line = number;
    } else if (f.encoding == Encoding::kOther) {
      ++otherLines;
      if (firstOtherLine == 0) firstOtherLine = number;
    }
    f.nul = line.find('\0') != std::string_view::npos;
    noteAppHeader(line, &f);
    const bool tab = line.find('\t') != std::string_view::npos;
    const bool rawTab = raw.find('\t') != std::string_view::npos;
    anyTab = anyTab || rawTab;
    f.leadingTab = !raw.empty() && raw[0] == '\t';
    f.noTabButSpace = !tab && line.find(' ') != std::string_view::npos;
    f.tabsOnlyAtEnds = !tab && rawTab;
    f.loneCr = loneCrsIn(raw) > 0;
    commaLines += line.find(',') != std::string_view::npos;
    semicolonLines += line.find(';') != std::string_view::npos;
    noteQuotes(raw, line, &f);
    lines.push_back(f);
  }

  // A cell that a spreadsheet quoted because it held a line break goes on
  // over the lines until its quotes pair up; each line's quotes are counted
  // once.
  void noteQuotes(std::string_view raw, std::string_view line, LineFacts* f) {
    if (openCell) {
      cellQuotes += quotesIn(raw);
      if (cellQuotes % 2 == 0) {
        lines[openCellLine].cellEnd = f->number;
        openCell = false;
      }
      return;
    }
    const std::size_t lineEnd = static_cast<std::size_t>(raw.data() + raw.size() - line.data());
    for (std::size_t start = 0; start < line.size();) {
      const std::size_t end = std::min(line.find('\t', start), line.size());
      const std::string_view field = line.substr(start, end - start);
      if (field[0] == '"' && quotesIn(field) % 2 == 1) {
        const std::size_t toLineEnd = quotesIn(std::string_view(line.data() + start, lineEnd - start));
        if (toLineEnd % 2 == 1) {
          f->cell = QuotedCell::kOverLines;
          openCell = true;
          openCellLine = lines.size();
          cellQuotes = toLineEnd;
        } else {
          f->cell = QuotedCell::kHoldsTab;
        }
        return;
      }
      start = end;
      while (start < line.size() && line[start] == '\t') ++start;
    }
  }

  std::vector<LineFacts> lines;
  // Of the lines beyond ASCII: how many are valid UTF-8 and how many not,
  // and the first of each (0: none).
  std::size_t utf8Lines = 0;
  std::size_t otherLines = 0;
  std::size_t firstUtf8Line = 0;
  std::size_t firstOtherLine = 0;
  bool anyTab = false;
  std::size_t commaLines = 0;
  std::size_t semicolonLines = 0;
  bool openCell = false;
  std::size_t openCellLine = 0;
  std::size_t cellQuotes = 0;
};

// "1 entry", "2 entries": `one` for 1, `many` otherwise.
std::string counted(std::uint64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

CheckResult checkWordList(const std::string& file, LineReader* reader,
                          Report* out) {
  CheckResult result;
  WordList list;
  Facts facts;
  const bool loaded = loadWordList(reader, &list, [&](std::string_view line) {
    facts.see(reader->rawLine(), line, reader->lineNumber());
  });
  reader->close();
  if (!readWhole(file, *reader, loaded, out)) {
    result.notChecked = true;
    return result;
  }
  // Starts a finding on line `number`: "FILE:LINE: ".
  const auto at = [&file](std::size_t number) { return file + ":" + std::to_string(number) + ": "; };

  // The same rules as tarvoc's: an entry is dropped when an earlier one has
  // its word and translation.
  std::vector<std::uint32_t> sameWord;
  std::vector<std::uint32_t> samePair;
  findFirstOccurrences(list, &sameWord, &samePair);
  // Whichever most lines beyond ASCII are, UTF-8 or not, is taken for the
  // list's encoding, and the others are the odd ones; a tie counts as UTF-8.
  const bool mostlyUtf8 = facts.utf8Lines >= facts.otherLines;
  const Encoding odd = mostlyUtf8 ? Encoding::kOther : Encoding::kUtf8;
  const std::size_t firstOfMost = mostlyUtf8 ? facts.firstUtf8Line : facts.firstOtherLine;
  // A "CSV UTF-8" export: commas (or semicolons) where the TABs should be.
  const bool semicolons = facts.semicolonLines > facts.commaLines;
  const bool separatedOtherwise =
      !facts.anyTab && (semicolons ? facts.semicolonLines : facts.commaLines) * 2 > list.size();
  bool nulSeen = false;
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
    const LineFacts& line = facts.lines[i];
    const bool repeat = samePair[i] != i;
    const std::uint32_t before = repeat ? lastOfPair[samePair[i]] : 0;
    lastOfPair[samePair[i]] = static_cast<std::uint32_t>(i);
    if (repeat) ++dropped;
    if (line.appHeader) {
      out->line({at(line.number), "warning: a flashcard app's header line: tarvoc compiles it as a word"});
      if (line.appColumn != 0) {
        out->line({at(line.number), "warning: column ", std::to_string(line.appColumn), " holds the app's ",
                   line.appColumnHolds, ", so fields 1 and 2 are not word and translation"});
      }
    } else {
      if (nextLong < longWords.size() && longWords[nextLong] == i) {
        out->line({at(line.number), "error: word is ", std::to_string(word.size()), " bytes, limit ",
                   std::to_string(kMaxWordBytes)});
        result.foundErrors = true;
      }
      if (repeat) {
        out->line({at(line.number), "warning: repeats line ",
                   std::to_string(facts.lines[samePair[i]].number), ", dropped"});
      } else if (sameWord[i] != i) {
        out->line({at(line.number), "error: '", shownWord(word), "' is also on line ",
                   std::to_string(facts.lines[sameWord[i]].number), " with another translation"});
        result.foundErrors = true;
        if (!manyTranslations[sameWord[i]]) {
          manyTranslations[sameWord[i]] = true;
          ++wordsWithManyTranslations;
        }
      }
      const bool quotedWord = inQuotes(word);
      const bool quotedTranslation = inQuotes(translation);
      if (quotedWord || quotedTranslation) {
        out->line({at(line.number), "warning: ",
                   quotedWord && quotedTranslation ? "the word and the translation are"
                   : quotedWord                    ? "the word is"
                                                   : "the translation is",
                   " in quotes, as a spreadsheet writes a cell that holds a quote, TAB or line break: "
                   "tarvoc keeps them"});
      }
      if (line.cell == QuotedCell::kOverLines) {
        out->line({at(line.number), "warning: a quoted cell starts here and ",
                   line.cellEnd != 0 ? "ends on line " + std::to_string(line.cellEnd) : "does not end",
                   ": its line breaks make it several entries"});
      } else if (line.cell == QuotedCell::kHoldsTab) {
        out->line({at(line.number), "warning: a quoted cell holds a TAB, so its halves become two fields"});
      }
      const std::string_view wordMarkup = markupIn(word);
      const std::string_view markup = wordMarkup.empty() ? markupIn(translation) : wordMarkup;
      if (!markup.empty()) {
        out->line({at(line.number), "warning: HTML markup in the ",
                   wordMarkup.empty() ? "translation" : "word", ": ", markup});
      }
      if (line.leadingTab) {
        out->line({at(line.number),
                   "warning: the line starts with a TAB: its first cell is empty, so the next cell "
                   "becomes the word"});
      } else if (line.noTabButSpace) {
        out->line({at(line.number), line.tabsOnlyAtEnds
                                        ? "warning: the line's only TABs are among the blanks at its "
                                          "ends, which are trimmed, so all of it is the word"
                                        : "warning: no TAB on this line, so all of it is the word"});
      }
      if (line.encoding == odd && firstOfMost != 0) {
        out->line({at(line.number),
                   mostlyUtf8 ? "warning: not valid UTF-8, unlike line " : "warning: UTF-8 text, unlike line ",
                   std::to_string(firstOfMost)});
      }
      if (line.nul && !nulSeen) {
        out->line({at(line.number), "warning: NUL byte on this line: is the list UTF-16 text?"});
        nulSeen = true;
      }
      if (i == 0 && separatedOtherwise) {
        out->line({at(line.number), "warning: no line has a TAB, and most have a '",
                   semicolons ? ";" : ",", "'"});
      }
      if (i == 0 && isColumnName(word) && isColumnName(translation)) {
        out->line({at(line.number), "warning: line ", std::to_string(line.number),
                   " looks like column names, not an entry"});
      }
      if (line.loneCr) {
        out->line({at(line.number), "warning: a CR inside this line: are the line ends CR alone?"});
      }
    }
    if (nextLong < longWords.size() && longWords[nextLong] == i) ++nextLong;
    const std::uint64_t bytes = list.entryBytes(i).size();
    if (!repeat) kept.add(bytes);
    if (repeat && before >= partStart) continue;
    TableSize grown = part;
    grown.add(bytes);
    if (grown.fits()) {
      part = grown;
      continue;
    }
    result.foundErrors = true;
    TableSize alone;
    alone.add(bytes);
    if (!alone.fits()) {
      // No table holds it: the next part starts after it.
      out->line({at(line.number), "error: this entry alone needs ", std::to_string(alone.bytes()),
                 " bytes, limit ", limit});
      partStart = i + 1;
      part = TableSize();
    } else {
      out->line({at(line.number), "error: the word table passes ", limit, " bytes here"});
      partStart = i;
      part = alone;
    }
  }
  // The mark comes after every entry, maybe on the last one's line.
  if (reader->hasTextAfterEndMark()) {
    out->line({at(reader->endMarkLine()), "error: text after a 0x1A end mark: tarvoc refuses the list"});
    result.foundErrors = true;
  }
  const std::uint64_t tableBytes = kept.bytes();
  // Rounded up, so that a table past the limit never shows as 100%.
  const std::uint64_t percent = (tableBytes * 100 + kMaxTableBytes - 1) / kMaxTableBytes;
  out->line({file, ": ", counted(list.size(), "entry", "entries"), ", ",
             counted(dropped, "repeat", "repeats"), " dropped, ",
             counted(wordsWithManyTranslations, "word", "words"),
             " with more than one translation, ", kWordTableName, " ", std::to_string(tableBytes), " bytes (",
             std::to_string(percent), "% of ", limit, ")"});
  return result;
}
