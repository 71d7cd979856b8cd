#include "list_check.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "duplicates.h"
#include "messages.h"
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

struct LineFacts {
  std::size_t number;
  bool noTabButSpace;
  bool nul;
  Encoding encoding;
};

// What the checks need of each line as the list loads.
struct Facts {
  void see(std::string_view line, std::size_t number) {
    bool high = false;
    for (const char c : line) {
      if (static_cast<unsigned char>(c) >= 0x80) {
        high = true;
        break;
      }
    }
    const bool tab = line.find('\t') != std::string_view::npos;
    const bool space = line.find(' ') != std::string_view::npos;
    const bool nul = line.find('\0') != std::string_view::npos;
    const Encoding encoding =
        !high ? Encoding::kAscii : isValidUtf8(line) ? Encoding::kUtf8 : Encoding::kOther;
    if (encoding == Encoding::kUtf8) {
      ++utf8Lines;
      if (firstUtf8Line == 0) firstUtf8Line = number;
    } else if (encoding == Encoding::kOther) {
      ++otherLines;
      if (firstOtherLine == 0) firstOtherLine = number;
    }
    lines.push_back({number, !tab && space, nul, encoding});
  }

  std::vector<LineFacts> lines;
  // Of the lines beyond ASCII: how many are valid UTF-8 and how many not,
  // and the first of each (0: none).
  std::size_t utf8Lines = 0;
  std::size_t otherLines = 0;
  std::size_t firstUtf8Line = 0;
  std::size_t firstOtherLine = 0;
};

}  // namespace

CheckResult checkWordList(const std::string& file, LineReader* reader,
                          Report* out) {
  CheckResult result;
  WordList list;
  Facts facts;
  const bool loaded = loadWordList(reader, &list, [&] {
    facts.see(trimBlanks(reader->rawLine()), reader->lineNumber());
  });
  reader->close();
  if (!loaded) {
    out->line({kCantReadFile, file});
    result.notChecked = true;
    return result;
  }
  if (reader->hasCrLineEnds()) {
    out->line({kCrLineEnds, file});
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
  bool nulSeen = false;
  std::vector<bool> manyTranslations(list.size(), false);
  // The entry before each with the same word and translation, found through
  // the last of each pair so far: in a part of the list on its own, an entry
  // is dropped only when that one is in the part too.
  std::vector<std::uint32_t> lastOfPair(list.size());
  std::uint64_t keptBytes = 0;
  std::uint64_t dropped = 0;
  std::uint64_t wordsWithManyTranslations = 0;
  // The table of the part of the list since the last split point.
  std::size_t partStart = 0;
  std::uint64_t partEntries = 0;
  std::uint64_t partBytes = 0;
  const std::string limit = std::to_string(kMaxTableBytes);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string_view word = list.word(i);
    const LineFacts& line = facts.lines[i];
    if (!wordFits(word.size())) {
      out->line({at(line.number), "error: word is ", std::to_string(word.size()), " bytes, limit ",
                 std::to_string(kMaxWordBytes)});
      result.foundErrors = true;
    }
    const bool repeat = samePair[i] != i;
    const std::uint32_t before = repeat ? lastOfPair[samePair[i]] : 0;
    lastOfPair[samePair[i]] = static_cast<std::uint32_t>(i);
    if (repeat) {
      out->line({at(line.number), "warning: repeats line ",
                 std::to_string(facts.lines[samePair[i]].number), ", dropped"});
      ++dropped;
    } else if (sameWord[i] != i) {
      out->line({at(line.number), "error: '", shownWord(word), "' is also on line ",
                 std::to_string(facts.lines[sameWord[i]].number), " with another translation"});
      result.foundErrors = true;
      if (!manyTranslations[sameWord[i]]) {
        manyTranslations[sameWord[i]] = true;
        ++wordsWithManyTranslations;
      }
    }
    if (line.noTabButSpace) {
      out->line({at(line.number), "warning: no TAB on this line, so all of it is the word"});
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
    const std::uint64_t bytes = list.entryBytes(i).size();
    if (!repeat) keptBytes += bytes;
    if (repeat && before >= partStart) continue;
    if (tableFits(partEntries + 1, partBytes + bytes)) {
      ++partEntries;
      partBytes += bytes;
      continue;
    }
    result.foundErrors = true;
    if (!tableFits(1, bytes)) {
      // No table holds it: the next part starts after it.
      out->line({at(line.number), "error: this entry alone needs ",
                 std::to_string(wordTableSize(1, bytes)), " bytes, limit ", limit});
      partStart = i + 1;
      partEntries = partBytes = 0;
    } else {
      out->line({at(line.number), "error: the word table passes ", limit, " bytes here"});
      partStart = i;
      partEntries = 1;
      partBytes = bytes;
    }
  }
  const std::uint64_t tableBytes = wordTableSize(list.size() - dropped, keptBytes);
  // Rounded up, so that a table past the limit never shows as 100%.
  const std::uint64_t percent = (tableBytes * 100 + kMaxTableBytes - 1) / kMaxTableBytes;
  out->line({file, ": ", std::to_string(list.size()), " entries, ", std::to_string(dropped),
             " repeats dropped, ", std::to_string(wordsWithManyTranslations),
             " words with more than one translation, words.bin ", std::to_string(tableBytes),
             " bytes (", std::to_string(percent), "% of ", limit, ")"});
  return result;
}
