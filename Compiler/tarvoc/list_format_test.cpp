#include "list_format.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "test_support.h"
#include "word_table.h"
#include "word_list.h"

namespace {

// The lines of the list open in `reader`, as the list's grammar takes them,
// their physical numbers, and what loading them finds.
std::vector<std::string> listLines(LineReader* reader, ReadFacts* facts, std::vector<std::size_t>* numbers = nullptr) {
  *facts = ReadFacts();
  std::vector<std::string> lines;
  std::string_view raw;
  std::string_view line;
  while (nextListLine(reader, &raw, &line, facts)) {
    lines.emplace_back(line);
    if (numbers != nullptr) numbers->push_back(reader->lineNumber());
  }
  readAfterEndMark(reader, facts);
  return lines;
}

ReadFacts factsOf(LineReader* reader) {
  ReadFacts facts;
  listLines(reader, &facts);
  return facts;
}

TEST(ListFormatTest, TextLoadsBackToTheSameEntries) {
  static const PlainEntries cases[] = {
      {{"cat", "chat"}, {"dog", ""}},
      // Words that start like a byte order mark keep those bytes.
      {{"\xef\xbb\xbf" "a", "x"}},
      {{"\xff\xfe" "b", "y"}, {"c", "z"}},
      {{"\xfe\xff", ""}},
      {{std::string("\0\0\xfe\xff" "d", 5), "w"}},
      // A first line that would read as UTF-16.
      {{std::string("a\0", 2), std::string("\0b", 2)}},
  };
  for (const PlainEntries& entries : cases) {
    const std::string text = listText(makeList(entries));
    EXPECT_EQ(entries, loadText(text)) << ::testing::PrintToString(text);
  }
  const std::string text = listText(makeList({{"a", "b"}}));
  EXPECT_EQ("a\t\t\tb\n", text);
}

// Lists whose first bytes, or a line's, would be taken for something else
// are written so that tarvoc takes them whole: a word that begins as a
// table's index does, and words that start with a byte order mark, first
// or later.
TEST(ListFormatTest, WrittenListsAreNotRefused) {
  std::string index = "\x01\x01";
  for (int k = 0; k < 16; ++k) index += std::string{'\x07', static_cast<char>(0x03 + 0x10 * k), '\x01'};
  const std::string bom = "\xef\xbb\xbf";
  static const PlainEntries cases[] = {
      {{index, "x"}},
      {{bom + "a", "x"}, {bom + bom + "b", "y"}},
      {{"a", "x"}, {bom + "b", "y"}},
      // Words that start as a ZIP's or a program's signature, but hold none
      // of the NULs its header does (OLE2's holds an end mark).
      {{"PK\x03\x04\x14", "x"}},
      {{"PK\x05\x06", "x"}},
      {{"\x7f" "ELF", "x"}},
      {{"MZ", "x"}},
  };
  for (const PlainEntries& entries : cases) {
    const std::string text = listText(makeList(entries));
    WordList loaded;
    EXPECT_EQ(ListRefusal::kNone, compileText(text, &loaded)) << ::testing::PrintToString(text);
    EXPECT_EQ(entries, entriesOf(loaded)) << ::testing::PrintToString(text);
  }
  ASSERT_TRUE(startsAsWordTable(index));
}

// loadsBackAs against loading the list it would be written as, on entries
// of bytes that lines treat specially.
TEST(ListFormatTest, LoadsBackAsMatchesLoading) {
  static const char kBytes[] = {'a', ' ', '\t', '\r', '\n', '\v', '\0', '\x80', '\x1a'};
  std::mt19937 random(1224);
  for (int round = 0; round < 3000; ++round) {
    std::string fields[2];
    for (std::string& field : fields) {
      for (int n = std::uniform_int_distribution<int>(0, 4)(random); n > 0; --n) {
        field += kBytes[std::uniform_int_distribution<int>(0, 8)(random)];
      }
    }
    // Loaded, and not refused.
    WordList loaded;
    const bool same = compileText(listText(makeList({{fields[0], fields[1]}})), &loaded) == ListRefusal::kNone &&
                      entriesOf(loaded) == PlainEntries{{fields[0], fields[1]}};
    ASSERT_EQ(same, loadsBackAs(fields[0], fields[1]))
        << ::testing::PrintToString(fields[0]) << " " << ::testing::PrintToString(fields[1]);
  }
}

// Lines that end in CR alone read as one line; a list with any LF, or whose
// CRs are followed only by blanks, is not such a list.
TEST(ListFormatTest, CrLineEnds) {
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
    const ReadFacts facts = factsOf(&reader);
    EXPECT_EQ(c.crLineEnds, hasCrLineEnds(facts.loneCrs, facts.lineFeeds)) << ::testing::PrintToString(c.input.substr(0, 40));
  }
}

// The reader takes the list in blocks of 64 KiB; the count of lone CRs
// must not depend on where they fall.
TEST(ListFormatTest, CrLineEndsAcrossBlocks) {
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
    const ReadFacts facts = factsOf(&reader);
    EXPECT_FALSE(reader.failed()) << c.name;
    EXPECT_EQ(c.crLineEnds, hasCrLineEnds(facts.loneCrs, facts.lineFeeds)) << c.name;
  }
}

TEST(ListFormatTest, ByteOrderMarksAndLineNumbers) {
  using Wide = ListRefusal;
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
    EXPECT_EQ(c.wide, refusalAtOpen(reader.head(), reader.headIsWhole())) << ::testing::PrintToString(c.input);
    if (c.wide != Wide::kNone) continue;
    ReadFacts facts;
    std::vector<std::size_t> numbers;
    EXPECT_EQ(c.lines, listLines(&reader, &facts, &numbers)) << ::testing::PrintToString(c.input);
    EXPECT_EQ(c.numbers, numbers) << ::testing::PrintToString(c.input);
  }
}

// Where the first lone CR is, counted in lines, and whether any byte is
// NUL, wherever it stands: in a line, past an end mark, blocks away.
TEST(ListFormatTest, FirstLoneCrAndNul) {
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
    const ReadFacts facts = factsOf(&reader);
    EXPECT_EQ(c.loneCrLine, facts.firstLoneCrLine) << ::testing::PrintToString(c.input.substr(0, 40));
    EXPECT_EQ(c.nul, facts.nul) << ::testing::PrintToString(c.input.substr(0, 40));
  }
}

// A 0x1A end mark ends the input on every platform; only blanks and more
// marks may follow it.
TEST(ListFormatTest, EndMark) {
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
    ReadFacts facts;
    EXPECT_EQ(c.lines, listLines(&reader, &facts)) << ::testing::PrintToString(c.input);
    EXPECT_EQ(c.textAfter, facts.textAfterEndMark) << ::testing::PrintToString(c.input);
    EXPECT_EQ(c.markLine, reader.endMarkLine()) << ::testing::PrintToString(c.input);
  }
  // Text long after the mark, blocks away.
  LineReader reader;
  ASSERT_TRUE(openText("a\n\x1a" + std::string(200000, '\n') + "b", &reader));
  ReadFacts facts;
  EXPECT_EQ((std::vector<std::string>{"a"}), listLines(&reader, &facts));
  EXPECT_TRUE(facts.textAfterEndMark);
}

// UTF-16 without a byte order mark, in either order and with either line
// end, against UTF-8 and single-byte lists that hold NUL bytes.
TEST(ListFormatTest, Utf16WithoutByteOrderMark) {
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
    EXPECT_EQ(c.utf16 ? ListRefusal::kUtf16 : ListRefusal::kNone, refusalAtOpen(reader.head(), reader.headIsWhole()))
        << c.name;
    EXPECT_EQ(c.utf16, looksLikeUtf16(c.input)) << c.name;
  }
}

}  // namespace
