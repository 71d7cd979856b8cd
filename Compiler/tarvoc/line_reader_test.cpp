#include "line_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> readAll(LineReader* reader) {
  std::vector<std::string> lines;
  std::string line = "stale";
  while (reader->nextLine(&line)) lines.push_back(line);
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
  std::string line;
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
  LineReader reader(&in);
  std::string line;
  ASSERT_TRUE(reader.nextLine(&line));
  in.setstate(std::ios::failbit);
  EXPECT_FALSE(reader.nextLine(&line));
  EXPECT_EQ("", line);
  EXPECT_TRUE(reader.failed());
}

TEST(LineReaderTest, OpenRefusesMissingFilesAndDirectories) {
  LineReader missing;
  EXPECT_FALSE(missing.open("no such file.txt"));
  LineReader directory;
  EXPECT_FALSE(directory.open("."));
}

}  // namespace
