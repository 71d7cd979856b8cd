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

// Lines that end in CR alone read as one line; a list with any LF, or whose
// CRs are followed only by blanks, is not such a list.
TEST(LineReaderTest, CrLineEnds) {
  // A CR that ends one block of the reader and the text that starts the next.
  std::string acrossBlocks(300000, 'x');
  acrossBlocks[(1 << 16) - 1] = '\r';
  static const struct {
    std::string input;
    bool crLineEnds;
  } cases[] = {
      {"a\tb\rc\td\r", true},
      {"a\tb\r\xe9t\xe9\td", true},
      {"a\tb\r", false},
      {"a\tb\r\r \r", false},
      {"a\tb\r\nc\td\r\n", false},
      {"a\rb\nc", true},
      {"a\rb", true},
      {"", false},
      // At least as many lone CRs as LFs: CR line ends and an LF at the end.
      {"a\tb\rc\td\n", true},
      {"a\tb\rc\td\re\tf\r\n", true},
      {"a\tb\nc\rd\ne\tf\n", false},
      {acrossBlocks, true},
      // A CR is lone when text follows it on its line, blanks or not between:
      // a Mac sheet whose first column is empty.
      {"\tchat\tcat\r\tchien\tdog\r\tmaison\thouse\r\tpain\tbread\r", true},
      {" chat\tcat\r chien\tdog\r", true},
      {"a\tb\r\r\n", false},
      {"a\tb\r \r\n", false},
      {"x\r\r\ny\r\r\n", false},
  };
  for (const auto& c : cases) {
    LineReader reader;
    ASSERT_TRUE(openText(c.input, &reader));
    readAll(&reader);
    EXPECT_EQ(c.crLineEnds, hasCrLineEnds(reader.facts().loneCrs, reader.facts().lineFeeds)) << ::testing::PrintToString(c.input.substr(0, 40));
  }
}

// The reader takes the list in blocks of 64 KiB; the count of lone CRs
// must not depend on where they fall.
TEST(LineReaderTest, CrLineEndsAcrossBlocks) {
  constexpr std::size_t kBlock = 1 << 16;
  const auto padded = [](std::string text, std::size_t size, char last) {
    text.resize(size - 1, 'x');
    return text + last;
  };
  // Exactly one block: lone CRs inside, the last byte a CR with nothing
  // after it; and one block whose only CR is its last byte.
  std::string oneBlock;
  while (oneBlock.size() + 4 < kBlock) oneBlock += "a\tb\r";
  static const struct {
    std::string name;
    std::string input;
    bool crLineEnds;
  } cases[] = {
      {"one block of CR lines", padded(oneBlock, kBlock, '\r'), true},
      {"one block, a CR last", padded("a\tb\n", kBlock, '\r'), false},
      // A CR that ends the first block, with text at the start of the next.
      {"a CR cut from its text", padded("a\tb", kBlock, '\r') + "c\td", true},
      // A CR ending the first block with blanks, then an LF, in the next.
      {"a CR cut from its LF", padded("a\tb\n", kBlock, '\r') + " \n", false},
      // Two lone CRs, one on each side, against two LFs: only both tip it.
      {"both sides count", padded("a\rb\n", kBlock, 'x') + "c\rd\n", true},
  };
  for (const auto& c : cases) {
    LineReader reader;
    ASSERT_TRUE(openText(c.input, &reader));
    readAll(&reader);
    EXPECT_FALSE(reader.failed()) << c.name;
    EXPECT_EQ(c.crLineEnds, hasCrLineEnds(reader.facts().loneCrs, reader.facts().lineFeeds)) << c.name;
  }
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
      // Each line's mark goes, as lists joined by copy /b or cat carry them,
      // and the line is trimmed after it; one behind blanks is text.
      {"a\n\xef\xbb\xbf" "b\n", Wide::kNone, {"a", "b"}, {1, 2}},
      {"a\n\xef\xbb\xbf \tb\r\n\xef\xbb\xbf\n", Wide::kNone, {"a", "b"}, {1, 2}},
      {"a\n \xef\xbb\xbf" "b\n", Wide::kNone, {"a", "\xef\xbb\xbf" "b"}, {1, 2}},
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
    LineReader reader;
    ASSERT_TRUE(openText(c.input, &reader));
    EXPECT_EQ(c.wide, reader.wideText()) << ::testing::PrintToString(c.input);
    std::vector<std::string> lines;
    std::vector<std::size_t> numbers;
    std::string_view line;
    while (reader.nextLine(&line)) {
      lines.emplace_back(line);
      numbers.push_back(reader.lineNumber());
      EXPECT_EQ(line, trimBlanks(reader.rawLine()));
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
    input += expected.back() + (i % 5 == 0 ? "\r\n" : "\n");
  }
  expected.push_back(std::string(600000, 'z'));
  input += " " + expected.back();
  LineReader reader;
  ASSERT_TRUE(openText(input, &reader));
  EXPECT_EQ(expected, readAll(&reader));
  EXPECT_FALSE(reader.failed());
}

// The raw line is the line as read, blanks and all but its LF.
TEST(LineReaderTest, RawLines) {
  LineReader reader;
  ASSERT_TRUE(openText("\xef\xbb\xbf\ta\t \r\n\n \n\tb\t\t", &reader));
  std::string_view line;
  ASSERT_TRUE(reader.nextLine(&line));
  EXPECT_EQ("\ta\t \r", reader.rawLine());
  EXPECT_EQ(1u, reader.lineNumber());
  ASSERT_TRUE(reader.nextLine(&line));
  EXPECT_EQ("\tb\t\t", reader.rawLine());
  EXPECT_EQ(4u, reader.lineNumber());
  EXPECT_FALSE(reader.nextLine(&line));
  EXPECT_EQ("", reader.rawLine());
}

// Where the first lone CR is, counted in lines, and whether any byte is
// NUL, wherever it stands: in a line, past an end mark, blocks away.
TEST(LineReaderTest, FirstLoneCrAndNul) {
  static const struct {
    std::string input;
    std::size_t loneCrLine;
    bool nul;
  } cases[] = {
      {"a\tb\n", 0, false},
      {"le chien\tthe dog\rla maison\tthe house\n", 1, false},
      {"a\tb\r\n\nc\td\re\n", 3, false},
      {"a\tb\r \t\nc\td\n", 0, false},
      {"\r\r\na\n", 0, false},
      {std::string("a\0\tb\n", 6), 0, true},
      {std::string("a\tb\n\x1a\0", 6), 0, true},
      {"a\tb\n\x1a" + std::string(200000, 'x') + std::string(1, '\0'), 0, true},
  };
  for (const auto& c : cases) {
    LineReader reader;
    ASSERT_TRUE(openText(c.input, &reader));
    readAll(&reader);
    EXPECT_EQ(c.loneCrLine, reader.facts().firstLoneCrLine) << ::testing::PrintToString(c.input.substr(0, 40));
    EXPECT_EQ(c.nul, reader.facts().nul) << ::testing::PrintToString(c.input.substr(0, 40));
  }
}

// A 0x1A end mark ends the input on every platform; only blanks and more
// marks may follow it.
TEST(LineReaderTest, EndMark) {
  static const struct {
    std::string input;
    std::vector<std::string> lines;
    bool textAfter;
    std::size_t markLine;
  } cases[] = {
      {"a\tb\n", {"a\tb"}, false, 0},
      {"a\tb\n\x1a", {"a\tb"}, false, 2},
      {"a\tb\x1a\r\n\x1a \n", {"a\tb"}, false, 1},
      {"a\tb\nc\x1a" "d\ne\n", {"a\tb", "c"}, true, 2},
      {"a\tb\n\x1a" "c\td\n", {"a\tb"}, true, 2},
      {"\x1a", {}, false, 1},
  };
  for (const auto& c : cases) {
    LineReader reader;
    ASSERT_TRUE(openText(c.input, &reader));
    EXPECT_EQ(c.lines, readAll(&reader)) << ::testing::PrintToString(c.input);
    EXPECT_EQ(c.textAfter, reader.facts().textAfterEndMark) << ::testing::PrintToString(c.input);
    EXPECT_EQ(c.markLine, reader.endMarkLine()) << ::testing::PrintToString(c.input);
  }
  // Text long after the mark, blocks away.
  LineReader reader;
  ASSERT_TRUE(openText("a\n\x1a" + std::string(200000, '\n') + "b", &reader));
  EXPECT_EQ((std::vector<std::string>{"a"}), readAll(&reader));
  EXPECT_TRUE(reader.facts().textAfterEndMark);
}

// UTF-16 without a byte order mark, in either order and with either line
// end, against UTF-8 and single-byte lists that hold NUL bytes.
TEST(LineReaderTest, Utf16WithoutByteOrderMark) {
  const auto utf16 = [](const std::string& ascii, bool littleEndian) {
    std::string out;
    for (const char c : ascii) {
      out += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
    }
    return out;
  };
  // "кот<TAB>кошка" and "été<TAB>summer", as UTF-16LE.
  const std::string russian("\x3a\x04\x3e\x04\x42\x04\t\0\x3a\x04\x3e\x04\x48\x04\x3a\x04\x30\x04\n\0", 20);
  const std::string french("\xe9\0t\0\xe9\0\t\0s\0u\0m\0m\0e\0r\0\r\0\n\0", 24);
  static const struct {
    std::string name;
    std::string input;
    bool utf16;
  } cases[] = {
      {"LE, LF", utf16("chat\tcat\nchien\tdog\n", true), true},
      {"BE, CR LF", utf16("chat\tcat\r\nchien\tdog\r\n", false), true},
      {"LE, one line", utf16("a\tb", true), true},
      {"Cyrillic", russian, true},
      {"Latin-1 letters", french, true},
      {"UTF-8 with a NUL in a word", std::string("ch\0at\tcat\nchien\tdog\n", 20), false},
      {"NULs after LFs", std::string("a\tb\n\0\0c\td\n", 10), false},
      {"Latin-1", "\xe9t\xe9\tsummer\n", false},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    LineReader reader;
    ASSERT_TRUE(openText(c.input, &reader));
    EXPECT_EQ(c.utf16 ? LineReader::WideText::kUtf16 : LineReader::WideText::kNone, reader.wideText()) << c.name;
    EXPECT_EQ(c.utf16, looksLikeUtf16(c.input)) << c.name;
  }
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

TEST(LineReaderTest, OpenRefusesMissingFilesAndDirectories) {
  LineReader missing;
  const Failure notThere = missing.open(tempPath("no such file.txt"));
  EXPECT_EQ(Failure::Cause::kSystem, notThere.cause);
  EXPECT_EQ(" (no such file)", failureReason(notThere));
  LineReader directory;
  EXPECT_EQ(" (is a directory)", failureReason(directory.open(tempPath(""))));
}

}  // namespace
