#include "export_codepage.h"

#include <array>
#include <cstring>

#include "platform.h"

namespace {

// The code pages tried, Windows-1252 first: it wins a tie.
const char* const kCandidates[] = {"windows-1252", "windows-1250", "windows-1251", "windows-1253", "koi8-r",
                                   "cp866", "mac-roman", "cp437", "cp850"};

// Enough of an export to tell its code page.
constexpr std::size_t kSampleBytes = 1 << 18;

enum class Script : unsigned char { kNone, kLatin, kGreek, kCyrillic };
const char* const kScriptNames[] = {nullptr, "Latin", "Greek", "Cyrillic"};

struct Letter {
  Script script = Script::kNone;
  bool upper = false;
};

// `c` as a letter of the scripts that the code pages write, and its case.
Letter letterOf(char32_t c) {
  if (c >= 'A' && c <= 'Z') return {Script::kLatin, true};
  if (c >= 'a' && c <= 'z') return {Script::kLatin, false};
  if (c >= 0xc0 && c <= 0xff && c != 0xd7 && c != 0xf7) return {Script::kLatin, c < 0xdf};
  if (c >= 0x100 && c <= 0x17f) {
    // Latin Extended-A: capital and small in pairs, which shift by one at
    // U+0138 and U+0149.
    bool upper;
    if (c < 0x138) {
      upper = c % 2 == 0;
    } else if (c == 0x138 || c == 0x149 || c == 0x17f) {
      upper = false;
    } else if (c < 0x149) {
      upper = c % 2 == 1;
    } else if (c < 0x178) {
      upper = c % 2 == 0;
    } else {
      upper = c == 0x178 || c % 2 == 1;
    }
    return {Script::kLatin, upper};
  }
  if (c == 0x386 || (c >= 0x388 && c <= 0x38f) || (c >= 0x391 && c <= 0x3ab)) return {Script::kGreek, true};
  if (c == 0x390 || (c >= 0x3ac && c <= 0x3ce)) return {Script::kGreek, false};
  if (c >= 0x400 && c <= 0x45f) return {Script::kCyrillic, c < 0x430};
  if (c == 0x490 || c == 0x491) return {Script::kCyrillic, c == 0x490};
  return {};
}

bool isAsciiLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

// How well one word reads in a code page: its bytes beyond ASCII as
// letters of the word's one script, its case as in words.
int scoreWord(const std::array<char32_t, 256>& table, std::string_view word) {
  int high = 0;
  int highLetters = 0;
  int penalty = 0;
  Script script = Script::kNone;
  bool mixed = false;
  bool asciiLetter = false;
  // Case: all small, all capitals, or a capital and then small ones.
  int letters = 0;
  int capitals = 0;
  bool capitalAfterSmall = false;
  bool smallSeen = false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const auto b = static_cast<unsigned char>(word[i]);
    const char32_t c = b < 0x80 ? b : table[b];
    const Letter letter = letterOf(c);
    if (b >= 0x80) {
      ++high;
      if (letter.script == Script::kNone) {
        // A symbol inside a word; U+FFFD or a C1 control worse.
        penalty += c == 0xfffd || (c >= 0x80 && c <= 0x9f) ? 3 : 2;
        continue;
      }
      ++highLetters;
      // A final sigma inside a word is no Greek; nor, nearly, are ΰ and ΐ,
      // which Windows-1253 has where Windows-1251 has а and р.
      if (c == 0x3c2 && i + 1 < word.size()) penalty += 2;
      if (c == 0x3b0 || c == 0x390) penalty += 1;
    } else {
      asciiLetter = true;
    }
    if (script != Script::kNone && letter.script != script) mixed = true;
    script = letter.script;
    ++letters;
    capitals += letter.upper;
    if (letter.upper && smallSeen) capitalAfterSmall = true;
    smallSeen = smallSeen || !letter.upper;
  }
  if (high == 0) return 0;
  // A lone symbol between blanks is punctuation (€, «, –), unless no
  // character at all.
  if (letters == 0 && high == 1) return penalty == 3 ? -3 : 0;
  int score = mixed ? -2 * highLetters : highLetters;
  if (capitalAfterSmall && capitals != letters) score -= highLetters;
  // Latin words are mostly ASCII letters; three or more beyond it alone are
  // another script's letters read wrongly.
  if (script == Script::kLatin && !mixed && !asciiLetter && highLetters >= 3) score -= 2 * highLetters;
  return score - penalty;
}

// How well `text` reads in a code page, and the script most of its
// letters beyond ASCII are there.
struct Reading {
  int score = 0;
  Script script = Script::kLatin;
};

Reading readingOf(const std::array<char32_t, 256>& table, std::string_view text) {
  Reading reading;
  int scripts[4] = {0, 0, 0, 0};
  for (std::size_t start = 0; start < text.size();) {
    // A word: ASCII letters and bytes beyond ASCII, between anything else.
    std::size_t end = start;
    for (; end < text.size(); ++end) {
      const auto b = static_cast<unsigned char>(text[end]);
      if (b >= 0x80) {
        ++scripts[static_cast<int>(letterOf(table[b]).script)];
      } else if (!isAsciiLetter(b)) {
        break;
      }
    }
    if (end > start) reading.score += scoreWord(table, text.substr(start, end - start));
    start = end + 1;
  }
  for (int s = 2; s < 4; ++s) {
    if (scripts[s] > scripts[static_cast<int>(reading.script)]) reading.script = static_cast<Script>(s);
  }
  return reading;
}

}  // namespace

CodePageGuess guessCodePage(std::string_view bytes, const char* preferred) {
  const std::string_view sample = bytes.substr(0, kSampleBytes);
  CodePageGuess guess;
  int best = 0;
  int second = 0;
  const char* secondPage = nullptr;
  Script bestScript = Script::kLatin;
  Script secondScript = Script::kNone;
  bool first = true;
  std::array<const char*, 1 + sizeof kCandidates / sizeof kCandidates[0]> order{};
  std::size_t count = 0;
  if (preferred != nullptr) order[count++] = preferred;
  for (const char* page : kCandidates) {
    if (preferred == nullptr || std::strcmp(page, preferred) != 0) order[count++] = page;
  }
  for (std::size_t i = 0; i < count; ++i) {
    std::array<char32_t, 256> table;
    if (!platform::codePageTable(order[i], &table)) continue;
    const Reading reading = readingOf(table, sample);
    const int score = reading.score;
    const Script script = reading.script;
    if (first || score > best) {
      if (!first) {
        second = best;
        secondPage = guess.page;
        secondScript = bestScript;
      }
      best = score;
      guess.page = order[i];
      bestScript = script;
      first = false;
    } else if (secondPage == nullptr || score > second) {
      second = score;
      secondPage = order[i];
      secondScript = script;
    }
  }
  guess.script = kScriptNames[static_cast<int>(bestScript)];
  // Another script that reads nearly as well leaves the choice in doubt.
  constexpr int kNearlyPercent = 90;
  if (secondPage != nullptr && best > 0 && secondScript != bestScript && second * 100 >= best * kNearlyPercent) {
    guess.close = secondPage;
  }
  return guess;
}
