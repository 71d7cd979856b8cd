#include "list_check.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "duplicates.h"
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

// Keeps what the checks need of each line as the list loads.
class FactCollector : public LineObserver {
 public:
  void sawLine(std::string_view line, std::size_t number) override {
    bool high = false;
    for (const char c : line) {
      if (static_cast<unsigned char>(c) >= 0x80) {
        high = true;
        break;
      }
    }
    const bool tab = std::memchr(line.data(), '\t', line.size()) != nullptr;
    const bool space = std::memchr(line.data(), ' ', line.size()) != nullptr;
    const bool nul = std::memchr(line.data(), '\0', line.size()) != nullptr;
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

// Starts a finding: "FILE:LINE: ".
void at(OutputBuffer* out, const std::string& file, std::size_t line) {
  out->append(file);
  out->append(':');
  out->number(line);
  out->append(": ");
}

}  // namespace

CheckResult checkWordList(const std::string& file, LineReader* reader,
                          OutputBuffer* out) {
  CheckResult result;
  WordList list;
  FactCollector facts;
  const bool loaded = loadWordList(reader, &list, &facts);
  reader->close();
  if (!loaded) {
    out->line("error: can't read file - ", file);
    result.notChecked = true;
    return result;
  }
  if (reader->hasCrLineEnds()) {
    out->line("error: word list has CR line ends - ", file);
    result.notChecked = true;
    return result;
  }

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
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string_view word = list.word(i);
    const LineFacts& line = facts.lines[i];
    if (word.size() > kMaxWordBytes) {
      at(out, file, line.number);
      out->append("error: word is ");
      out->number(word.size());
      out->append(" bytes, limit ");
      out->number(kMaxWordBytes);
      out->append("\n");
      result.foundErrors = true;
    }
    const bool repeat = samePair[i] != i;
    const std::uint32_t before = repeat ? lastOfPair[samePair[i]] : 0;
    lastOfPair[samePair[i]] = static_cast<std::uint32_t>(i);
    if (repeat) {
      at(out, file, line.number);
      out->append("warning: repeats line ");
      out->number(facts.lines[samePair[i]].number);
      out->append(", dropped\n");
      ++dropped;
    } else if (sameWord[i] != i) {
      at(out, file, line.number);
      out->append("error: '");
      out->append(word);
      out->append("' is also on line ");
      out->number(facts.lines[sameWord[i]].number);
      out->append(" with another translation\n");
      result.foundErrors = true;
      if (!manyTranslations[sameWord[i]]) {
        manyTranslations[sameWord[i]] = true;
        ++wordsWithManyTranslations;
      }
    }
    if (line.noTabButSpace) {
      at(out, file, line.number);
      out->append("warning: no TAB on this line, so all of it is the word\n");
    }
    if (line.encoding == odd && firstOfMost != 0) {
      at(out, file, line.number);
      out->append(mostlyUtf8 ? "warning: not valid UTF-8, unlike line "
                             : "warning: UTF-8 text, unlike line ");
      out->number(firstOfMost);
      out->append("\n");
    }
    if (line.nul && !nulSeen) {
      at(out, file, line.number);
      out->append("warning: NUL byte on this line: is the list UTF-16 text?\n");
      nulSeen = true;
    }
    const std::uint64_t bytes = list.entryBytes(i).size();
    if (!repeat) keptBytes += bytes;
    if (repeat && before >= partStart) continue;
    if (wordTableSize(partEntries + 1, partBytes + bytes) <= kMaxTableBytes) {
      ++partEntries;
      partBytes += bytes;
      continue;
    }
    result.foundErrors = true;
    at(out, file, line.number);
    const std::uint64_t alone = wordTableSize(1, bytes);
    if (alone > kMaxTableBytes) {
      // No table holds it: the next part starts after it.
      out->append("error: this entry alone needs ");
      out->number(alone);
      out->append(" bytes, limit ");
      out->number(kMaxTableBytes);
      out->append("\n");
      partStart = i + 1;
      partEntries = partBytes = 0;
    } else {
      out->append("error: the word table passes ");
      out->number(kMaxTableBytes);
      out->append(" bytes here\n");
      partStart = i;
      partEntries = 1;
      partBytes = bytes;
    }
  }
  const std::uint64_t tableBytes = wordTableSize(list.size() - dropped, keptBytes);
  out->append(file);
  out->append(": ");
  out->number(list.size());
  out->append(" entries, ");
  out->number(dropped);
  out->append(" repeats dropped, ");
  out->number(wordsWithManyTranslations);
  out->append(" words with more than one translation, words.bin ");
  out->number(tableBytes);
  out->append(" bytes (");
  // Rounded up, so that a table past the limit never shows as 100%.
  out->number((tableBytes * 100 + kMaxTableBytes - 1) / kMaxTableBytes);
  out->append("% of ");
  out->number(kMaxTableBytes);
  out->append(")\n");
  return result;
}
