#include "word_list.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "line_reader.h"
#include "output_buffer.h"
#include "text_fields.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries load(const std::string& text) {
  std::istringstream in(text);
  LineReader reader(&in);
  WordList list;
  EXPECT_TRUE(loadWordList(&reader, &list));
  Entries entries;
  for (std::size_t i = 0; i < list.size(); ++i) {
    entries.emplace_back(list.word(i), list.translation(i));
  }
  return entries;
}

TEST(WordListTest, Fields) {
  static const struct {
    std::string text;
    Entries entries;
  } cases[] = {
      {"cat \t\t  chat  \n", {{"cat", "chat"}}},
      {"apple pie\n", {{"apple pie", ""}}},
      {"a\tb\tc\n", {{"a", "b"}}},
      {"a\t \tb\n", {{"a", ""}}},
      {"a\t\t\t\n\nb\r\n", {{"a", ""}, {"b", ""}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.entries, load(c.text)) << ::testing::PrintToString(c.text);
  }
}

// The hot path must split exactly as the plain definitions do, on any bytes.
TEST(WordListTest, SplitMatchesThePlainDefinitions) {
  static const char kBytes[] = {'a', 'b', ' ', '\t', '\t', '\r', '\v', '\a',
                                '\b', '\f', '\0', '\x80', '\xff', '\n'};
  std::mt19937 random(1222);
  for (int round = 0; round < 50000; ++round) {
    std::string raw;
    for (int n = std::uniform_int_distribution<int>(0, 12)(random); n > 0; --n) {
      raw += kBytes[std::uniform_int_distribution<int>(0, 13)(random)];
    }
    const std::string line = trimBlanks(raw);
    ASSERT_EQ(line, trimmedView(raw)) << ::testing::PrintToString(raw);
    std::string_view word;
    std::string_view translation;
    splitEntry(line, &word, &translation);
    ASSERT_EQ(trimBlanks(getField("\t", 1, line)), word)
        << ::testing::PrintToString(raw);
    ASSERT_EQ(trimBlanks(getField("\t", 2, line)), translation)
        << ::testing::PrintToString(raw);
  }
}

class NoObserver : public LineObserver {
 public:
  void sawLine(std::string_view, std::size_t) override {}
};

// Without an observer the list is loaded a run of lines at a time; it must
// give exactly the entries that loading line by line gives.
TEST(WordListTest, LoadingByRunsMatchesLoadingByLines) {
  static const char kBytes[] = {'a', 'b', ' ', '\t', '\t', '\t', '\r', '\v', '\a',
                                '\b', '\f', '\0', '\x80', '\xff', '\n', '\n'};
  std::mt19937 random(2212);
  std::vector<std::string> texts;
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (int n = std::uniform_int_distribution<int>(0, 200)(random); n > 0; --n) {
      text += kBytes[std::uniform_int_distribution<int>(0, 15)(random)];
    }
    texts.push_back(text);
  }
  // Several blocks of the reader, with runs of 64 and more bytes.
  std::string big;
  while (big.size() < 700000) {
    const int kind = std::uniform_int_distribution<int>(0, 3)(random);
    const int n = std::uniform_int_distribution<int>(0, kind == 0 ? 150 : 12)(random);
    big += std::string(n, kind == 0 ? 'w' : kBytes[std::uniform_int_distribution<int>(0, 15)(random)]);
  }
  texts.push_back(big);
  for (const std::string& text : texts) {
    std::istringstream byRuns(text);
    LineReader runReader(&byRuns);
    WordList runs;
    ASSERT_TRUE(loadWordList(&runReader, &runs));
    std::istringstream byLines(text);
    LineReader lineReader(&byLines);
    WordList lines;
    NoObserver observer;
    ASSERT_TRUE(loadWordList(&lineReader, &lines, &observer));
    ASSERT_EQ(lines.size(), runs.size()) << ::testing::PrintToString(text.substr(0, 300));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      ASSERT_EQ(lines.word(i), runs.word(i)) << i << " " << ::testing::PrintToString(text.substr(0, 300));
      ASSERT_EQ(lines.translation(i), runs.translation(i))
          << i << " " << ::testing::PrintToString(text.substr(0, 300));
    }
  }
}

TEST(WordListTest, TextLoadsBackToTheSameEntries) {
  static const Entries cases[] = {
      {{"cat", "chat"}, {"dog", ""}},
      // Words that start like a byte order mark keep those bytes.
      {{"\xef\xbb\xbf" "a", "x"}},
      {{"\xff\xfe" "b", "y"}, {"c", "z"}},
      {{"\xfe\xff", ""}},
      {{std::string("\0\0\xfe\xff" "d", 5), "w"}},
  };
  for (const Entries& entries : cases) {
    WordList list;
    for (const auto& e : entries) list.add(e.first, e.second);
    OutputBuffer text;
    appendWordListText(list, &text);
    EXPECT_EQ(entries, load(std::string(text.held()))) << ::testing::PrintToString(text.held());
  }
  WordList plain;
  plain.add("a", "b");
  OutputBuffer text;
  appendWordListText(plain, &text);
  EXPECT_EQ("a\t\t\tb\n", text.held());
}

// loadsBackAs against loading the line it would be written as, on entries
// of bytes that lines treat specially.
TEST(WordListTest, LoadsBackAsMatchesLoading) {
  static const char kBytes[] = {'a', ' ', '\t', '\r', '\n', '\v', '\0', '\x80', '\x1a'};
  std::mt19937 random(1224);
  for (int round = 0; round < 20000; ++round) {
    std::string fields[2];
    for (std::string& field : fields) {
      for (int n = std::uniform_int_distribution<int>(0, 4)(random); n > 0; --n) {
        field += kBytes[std::uniform_int_distribution<int>(0, 8)(random)];
      }
    }
    // Line ends as the platform writes and reads them.
    const Entries loaded = load(fields[0] + "\t\t\t" + fields[1] + "\n");
#ifdef _WIN32
    const bool cut = (fields[0] + fields[1]).find('\x1a') != std::string::npos;
#else
    const bool cut = false;
#endif
    const bool same = !cut && loaded == Entries{{fields[0], fields[1]}};
    ASSERT_EQ(same, loadsBackAs(fields[0], fields[1]))
        << ::testing::PrintToString(fields[0]) << " " << ::testing::PrintToString(fields[1]);
  }
}

}  // namespace
