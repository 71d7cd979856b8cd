#include "line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "list_format.h"
#include "report.h"
#include "test_support.h"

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
    LineReader reader;
    ASSERT_TRUE(openText(c.input, &reader));
    EXPECT_EQ(c.lines, readAll(&reader)) << "input '" << c.input << "'";
    EXPECT_FALSE(reader.failed());
  }
}

TEST(LineReaderTest, LinesAcrossAndBeyondBlocks) {
  // Lines that straddle the reader's blocks, and one longer than a block.
  std::string input;
  std::vector<std::string> expected;
  for (std::size_t i = 0; input.size() < (1u << 20); ++i) {
    expected.push_back(std::string(i % 997 + 1, 'a' + i % 26));
    input += expected.back() + (i % 5 == 0 ? "\r\n" : "\n");
  }
  expected.push_back(std::string(600000, 'z'));
  input += " " + expected.back();
  LineReader reader;
  ASSERT_TRUE(openText(input, &reader));
  EXPECT_EQ(expected, readAll(&reader));
  EXPECT_FALSE(reader.failed());
}

// The raw line is the line as read, blanks, a byte order mark and all but
// its LF: what a mark means is the list's.
TEST(LineReaderTest, RawLines) {
  LineReader reader;
  ASSERT_TRUE(openText("\xef\xbb\xbf\ta\t \r\n\n \n\tb\t\t", &reader));
  std::string_view line;
  ASSERT_TRUE(reader.nextLine(&line));
  EXPECT_EQ("\xef\xbb\xbf\ta\t \r", reader.rawLine());
  EXPECT_EQ(1u, reader.lineNumber());
  ASSERT_TRUE(reader.nextLine(&line));
  EXPECT_EQ("\tb\t\t", reader.rawLine());
  EXPECT_EQ(4u, reader.lineNumber());
  EXPECT_FALSE(reader.nextLine(&line));
  EXPECT_EQ("", reader.rawLine());
}

#ifdef __linux__
// Reading the process's own memory from offset 0 fails with EIO: a read
// error on a real file path.
TEST(LineReaderTest, ReadErrorEndsInputAsFailure) {
  LineReader reader;
  ASSERT_TRUE(reader.open("/proc/self/mem").ok());
  std::string_view line = "stale";
  EXPECT_FALSE(reader.nextLine(&line));
  EXPECT_EQ("", line);
  EXPECT_TRUE(reader.failed());
  EXPECT_FALSE(reader.nextLine(&line));
  EXPECT_TRUE(reader.failed());
}
#endif

// The lines end at an end mark; what follows it comes in pieces, for the
// caller to weigh, and the mark's line is known.
TEST(LineReaderTest, EndMark) {
  static const struct {
    std::string input;
    std::vector<std::string> lines;
    std::size_t markLine;
    std::string after;
  } cases[] = {
      {"a\tb\n", {"a\tb"}, 0, ""},
      {"a\tb\n\x1a", {"a\tb"}, 2, ""},
      {"a\tb\x1a\r\n\x1a \n", {"a\tb"}, 1, "\r\n\x1a \n"},
      {"a\tb\nc\x1a" "d\ne\n", {"a\tb", "c"}, 2, "d\ne\n"},
      {"\x1a", {}, 1, ""},
      {"a\n\x1a" + std::string(200000, 'x'), {"a"}, 2, std::string(200000, 'x')},
  };
  for (const auto& c : cases) {
    LineReader reader;
    ASSERT_TRUE(openText(c.input, &reader));
    EXPECT_EQ(c.lines, readAll(&reader)) << ::testing::PrintToString(c.input.substr(0, 40));
    EXPECT_EQ(c.markLine, reader.endMarkLine()) << ::testing::PrintToString(c.input.substr(0, 40));
    std::string after;
    for (std::string_view piece; reader.nextAfterEndMark(&piece);) after += piece;
    EXPECT_EQ(c.after, after) << ::testing::PrintToString(c.input.substr(0, 40));
    EXPECT_FALSE(reader.failed());
  }
}

TEST(LineReaderTest, OpenRefusesMissingFilesAndDirectories) {
  LineReader missing;
  const Failure notThere = missing.open(tempPath("no such file.txt"));
  EXPECT_EQ(Failure::Cause::kSystem, notThere.cause);
  EXPECT_EQ(" (no such file)", failureReason(notThere));
  LineReader directory;
  EXPECT_EQ(" (is a directory)", failureReason(directory.open(tempPath(""))));
}

}  // namespace
