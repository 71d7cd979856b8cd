#include "line_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> readAll(LineReader* reader) {
  std::vector<std::string> lines;
  std::string_view line = "stale";
  while (reader->nextLine(&line)) lines.emplace_back(line);
  EXPECT_EQ("", line);
  EXPECT_FALSE(reader->nextLine(&line)) << "false must stay false";
  return lines;
}

TEST(LineReaderTest, Lines) {
  static const struct {
    std::string input;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a\tb", {"a\tb"}},
      {"a\tb\n", {"a\tb"}},
      {"x\r\n\r\n  \t \r\ny\r\n", {"x", "y"}},
      {" \t x\ty \t\n", {"x\ty"}},
      {"\n \n\t\r\n\n", {}},
      {"a\rb\r\n", {"a\rb"}},
      {std::string("\0\n", 2), {std::string("\0", 1)}},
      {"one\n\n\ntwo\nthree", {"one", "two", "three"}},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    LineReader reader(&in);
    EXPECT_EQ(c.lines, readAll(&reader)) << "input '" << c.input << "'";
    EXPECT_FALSE(reader.failed());
  }
}

// Lines that end in CR alone read as one line; a list with any LF, or whose
// CRs are followed only by blanks, is not such a list.
TEST(LineReaderTest, CrLineEnds) {
  static const struct {
    std::string input;
    bool crLineEnds;
  } cases[] = {
      {"a\tb\rc\td\r", true},
      {"a\tb\r\xe9t\xe9\td", true},
      {"a\tb\r", false},
      {"a\tb\r\r \r", false},
      {"a\tb\r\nc\td\r\n", false},
      {"a\rb\nc", false},
      {"a\rb", true},
      {"", false},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    LineReader reader(&in);
    std::string_view lines;
    while (reader.nextLines(&lines)) {
    }
    EXPECT_EQ(c.crLineEnds, reader.hasCrLineEnds()) << ::testing::PrintToString(c.input);
  }
  // A CR that ends one block and the text that starts the next.
  std::string long_line(300000, 'x');
  long_line[(1 << 18) - 1] = '\r';
  std::istringstream in(long_line);
  LineReader reader(&in);
  std::string_view lines;
  while (reader.nextLines(&lines)) {
  }
  EXPECT_TRUE(reader.hasCrLineEnds());
}

TEST(LineReaderTest, ByteOrderMarksAndLineNumbers) {
  using Wide = LineReader::WideText;
  static const struct {
    std::string input;
    Wide wide;
    std::vector<std::string> lines;
    std::vector<std::size_t> numbers;
  } cases[] = {
      {"\xef\xbb\xbf" "a\tb\n", Wide::kNone, {"a\tb"}, {1}},
      {"\xef\xbb\xbf", Wide::kNone, {}, {}},
      {"\xef\xbb\xbf\r\nx\n", Wide::kNone, {"x"}, {2}},
      {"\xef\xbb\xbf\xef\xbb\xbf" "a\n", Wide::kNone, {"\xef\xbb\xbf" "a"}, {1}},
      {"a\n\xef\xbb\xbf" "b\n", Wide::kNone, {"a", "\xef\xbb\xbf" "b"}, {1, 2}},
      {"\xef\xbb", Wide::kNone, {"\xef\xbb"}, {1}},
      {std::string("\xff\xfe" "a\0\n\0", 6), Wide::kUtf16, {}, {}},
      {std::string("\xfe\xff\0" "a", 4), Wide::kUtf16, {}, {}},
      {std::string("\xff\xfe\0", 3), Wide::kUtf16, {}, {}},
      {std::string("\xff\xfe\0\0" "a\0\0\0", 8), Wide::kUtf32, {}, {}},
      {std::string("\0\0\xfe\xff\0\0\0" "a", 8), Wide::kUtf32, {}, {}},
      {std::string("\0\0\xfe", 3), Wide::kNone, {std::string("\0\0\xfe", 3)}, {1}},
      {"\xff", Wide::kNone, {"\xff"}, {1}},
      {"\n\n a\n\t\nb", Wide::kNone, {"a", "b"}, {3, 5}},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    LineReader reader(&in);
    EXPECT_EQ(c.wide, reader.wideText()) << ::testing::PrintToString(c.input);
    std::vector<std::string> lines;
    std::vector<std::size_t> numbers;
    std::string_view line;
    while (reader.nextLine(&line)) {
      lines.emplace_back(line);
      numbers.push_back(reader.lineNumber());
    }
    EXPECT_EQ(c.lines, lines) << ::testing::PrintToString(c.input);
    EXPECT_EQ(c.numbers, numbers) << ::testing::PrintToString(c.input);
  }
}

TEST(LineReaderTest, LinesAcrossAndBeyondBlocks) {
  // Lines that straddle the reader's blocks, and one longer than a block.
  std::string input;
  std::vector<std::string> expected;
  for (std::size_t i = 0; input.size() < (1u << 20); ++i) {
    expected.push_back(std::string(i % 997 + 1, 'a' + i % 26));
    input += expected.back() + "\n";
  }
  expected.push_back(std::string(600000, 'z'));
  input += " " + expected.back();
  std::istringstream in(input);
  LineReader reader(&in);
  EXPECT_EQ(expected, readAll(&reader));
  EXPECT_FALSE(reader.failed());
}

// Yields its text, then fails the way a file stream does on a read error.
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(std::string text) : text_(std::move(text)) {
    setg(&text_[0], &text_[0], &text_[0] + text_.size());
  }

 protected:
  int_type underflow() override { throw std::runtime_error("read error"); }

 private:
  std::string text_;
};

TEST(LineReaderTest, ReadErrorEndsInputAsFailure) {
  FailingBuffer buffer("a\nb");
  std::istream in(&buffer);
  LineReader reader(&in);
  std::string_view line;
  ASSERT_TRUE(reader.nextLine(&line));
  EXPECT_EQ("a", line);
  EXPECT_FALSE(reader.failed());
  // The half-read 'b' must not come back as if it were a whole line.
  EXPECT_FALSE(reader.nextLine(&line));
  EXPECT_EQ("", line);
  EXPECT_TRUE(reader.failed());
  EXPECT_FALSE(reader.nextLine(&line));
  EXPECT_TRUE(reader.failed());
}

TEST(LineReaderTest, FailureWithoutEndOfFileDoesNotSpin) {
  std::istringstream in("a\nb\n");
  in.setstate(std::ios::failbit);
  LineReader reader(&in);
  std::string_view line;
  EXPECT_FALSE(reader.nextLine(&line));
  EXPECT_EQ("", line);
  EXPECT_TRUE(reader.failed());
}

// Reads runs of lines to the end; each run but the last must end in an LF.
std::string readRuns(LineReader* reader) {
  std::string text;
  std::string_view lines = "stale";
  bool lastEndsLine = true;
  while (reader->nextLines(&lines)) {
    EXPECT_TRUE(lastEndsLine) << "a run before the last one ends inside a line";
    EXPECT_FALSE(lines.empty());
    lastEndsLine = lines.back() == '\n';
    text += lines;
  }
  EXPECT_EQ("", lines);
  EXPECT_FALSE(reader->nextLines(&lines)) << "false must stay false";
  return text;
}

TEST(LineReaderTest, RunsOfWholeLines) {
  std::string big;
  for (std::size_t i = 0; big.size() < (1u << 20); ++i) {
    big += std::string(i % 997, 'a' + i % 26) + (i % 5 == 0 ? "\r\n" : "\n");
  }
  big += std::string(600000, 'z') + "\n\n" + std::string(300000, 'y');
  static const struct {
    std::string input;
    std::string runs;
  } cases[] = {
      {"", ""},
      {"a", "a"},
      {"\n", "\n"},
      {" a\t b \n\n c", " a\t b \n\n c"},
      {"\xef\xbb\xbf" "a\n", "a\n"},
      {"\xef\xbb\xbf", ""},
      {"\xff\xfe" "a\0\n\0", ""},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    LineReader reader(&in);
    EXPECT_EQ(c.runs, readRuns(&reader)) << ::testing::PrintToString(c.input);
    EXPECT_FALSE(reader.failed());
  }
  std::istringstream in(big);
  LineReader reader(&in);
  EXPECT_TRUE(readRuns(&reader) == big) << "the runs differ from a text of several blocks";
  EXPECT_FALSE(reader.failed());
}

TEST(LineReaderTest, RunsLeaveOutALineThatAFailureCut) {
  FailingBuffer buffer("a\nb");
  std::istream in(&buffer);
  LineReader reader(&in);
  EXPECT_EQ("a\n", readRuns(&reader));
  EXPECT_TRUE(reader.failed());
}

TEST(LineReaderTest, OpenRefusesMissingFilesAndDirectories) {
  LineReader missing;
  EXPECT_FALSE(missing.open("no such file.txt"));
  LineReader directory;
  EXPECT_FALSE(directory.open("."));
}

}  // namespace
