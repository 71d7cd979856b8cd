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
    const Encoding encoding =
        !high ? Encoding::kAscii : isValidUtf8(line) ? Encoding::kUtf8 : Encoding::kOther;
    if (encoding == Encoding::kUtf8 && firstUtf8Line == 0) firstUtf8Line = number;
    lines.push_back({number, !tab && space, encoding});
  }

  std::vector<LineFacts> lines;
  std::size_t firstUtf8Line = 0;  // 0: no line is UTF-8 beyond ASCII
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
    result.readFailed = true;
    return result;
  }

  // The same rules as tarvoc's: an entry is dropped when an earlier one has
  // its word and translation.
  std::vector<std::uint32_t> sameWord;
  std::vector<std::uint32_t> samePair;
  findFirstOccurrences(list, &sameWord, &samePair);
  std::vector<bool> manyTranslations(list.size(), false);
  std::uint64_t kept = 0;
  std::uint64_t keptBytes = 0;
  std::uint64_t dropped = 0;
  std::uint64_t wordsWithManyTranslations = 0;
  bool overflowSeen = false;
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
    if (line.encoding == Encoding::kOther && facts.firstUtf8Line != 0) {
      at(out, file, line.number);
      out->append("warning: not valid UTF-8, unlike line ");
      out->number(facts.firstUtf8Line);
      out->append("\n");
    }
    if (!repeat) {
      ++kept;
      keptBytes += list.entryBytes(i).size();
      if (!overflowSeen && wordTableSize(kept, keptBytes) > kMaxTableBytes) {
        at(out, file, line.number);
        out->append("error: the word table passes ");
        out->number(kMaxTableBytes);
        out->append(" bytes here\n");
        overflowSeen = true;
        result.foundErrors = true;
      }
    }
  }
  const std::uint64_t tableBytes = wordTableSize(kept, keptBytes);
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
  out->number(tableBytes * 100 / kMaxTableBytes);
  out->append("% of ");
  out->number(kMaxTableBytes);
  out->append(")\n");
  return result;
}
