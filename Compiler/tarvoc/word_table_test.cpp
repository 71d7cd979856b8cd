#include "word_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "test_support.h"

namespace {

using Entries = PlainEntries;

std::string hex(const std::string& bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

TEST(WordTableTest, Encoding) {
  static const struct {
    WordList list;
    std::string bytes;
  } cases[] = {
      {makeList({}), std::string("\x00\x00\x04\x00", 4)},
      {makeList({{"cat", "chat"}, {"dog", "chien"}}),
       std::string("\x02\x00\x0a\x00\x03\x11\x00\x03\x19\x00", 10) +
           "catchatdogchien"},
      {makeList({{"a", ""}}), std::string("\x01\x00\x07\x00\x01\x08\x00" "a", 8)},
      // UTF-8: two characters, four bytes.
      {makeList({{"\xc3\xa9t\xc3\xa9", "\xc3\xa9"}}),
       std::string("\x01\x00\x07\x00\x05\x0e\x00", 7) +
           "\xc3\xa9t\xc3\xa9\xc3\xa9"},
  };
  for (const auto& c : cases) {
    std::string bytes = "prefix";
    encodeWordTable(c.list, &bytes);
    EXPECT_EQ(hex("prefix" + c.bytes), hex(bytes));
    EXPECT_EQ(c.bytes.size(), fitOf(c.list).size.bytes());
    EXPECT_TRUE(fitOf(c.list).fits);

    WordList decoded;
    const Failure decodedOk = readWordTable(c.bytes, &decoded);
    ASSERT_TRUE(decodedOk.ok()) << decodedOk.detail;
    EXPECT_EQ(entriesOf(c.list), entriesOf(decoded));
  }
}

TEST(WordTableTest, SizeAtTheLimits) {
  // 65,535 bytes: one entry (7 bytes of header), a 255-byte word and the
  // rest as translation; one more byte is past the limit.
  const std::string word(255, 'w');
  const std::string translation(65535 - 7 - 255, 't');
  WordList list = makeList({{word, translation}});
  EXPECT_EQ(kMaxTableBytes, fitOf(list).size.bytes());
  EXPECT_TRUE(fitOf(list).fits);
  std::string bytes;
  encodeWordTable(list, &bytes);
  EXPECT_EQ(65535u, bytes.size());
  EXPECT_EQ("ff ff", hex(bytes.substr(5, 2)));
  WordList decoded;
  const Failure decodedOk = readWordTable(bytes, &decoded);
  EXPECT_TRUE(decodedOk.ok()) << decodedOk.detail;
  EXPECT_EQ(entriesOf(list), entriesOf(decoded));

  list = makeList({{word, translation + 'x'}});
  EXPECT_EQ(kMaxTableBytes + 1, fitOf(list).size.bytes());
  EXPECT_FALSE(fitOf(list).fits);
  EXPECT_TRUE(fitOf(list).longWords.empty());
}

TEST(WordTableTest, LongWords) {
  // The reverse case: the table would take only 829 bytes, so the words alone make it unfit. The
  // 255-byte word is at the limit and is not listed.
  const TableFit fit = fitOf(makeList({{std::string(256, 'a'), ""}, {std::string(255, 'b'), ""},
                                       {"c", ""}, {std::string(300, 'd'), "x"}}));
  EXPECT_EQ((std::vector<std::size_t>{0, 3}), fit.longWords);
  EXPECT_TRUE(fit.size.fits());
  EXPECT_FALSE(fit.fits);
}

TEST(WordTableTest, SizeDoesNotWrap) {
  WordList list;
  for (int i = 0; i < 70000; ++i) list.add("a", "");
  // The size is 280,004 bytes; kept in 16 bits it would wrap to 17,860 and seem to fit.
  EXPECT_EQ(3u * 70000 + 4 + 70000, fitOf(list).size.bytes());
  EXPECT_FALSE(fitOf(list).fits);
}

TEST(WordTableTest, MalformedTables) {
  static const struct {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"", "shorter than 4 bytes"},
      {std::string("\x00\x00\x04", 3), "shorter than 4 bytes"},
      {std::string("\x02\x00\x0a\x00\x03\x11\x00", 7),
       "index of 2 entries does not fit the file"},
      {std::string("\x00\x00\x05\x00", 4),
       "end offset 5 is not the file size 4"},
      {std::string("\x00\x00\x05\x00\x00", 5),
       "bytes after the index of a table with no entries"},
      {std::string("\x01\x00\x08\x00\x01\x09\x00" "ab", 9),
       "first word does not start right after the index"},
      {std::string("\x01\x00\x07\x00\x00\x08\x00" "a", 8), "empty word at entry 1"},
      {std::string("\x02\x00\x0a\x00\x01\x09\x00\x01\x0c\x00" "ab", 12),
       "offset of entry 2 goes backwards"},
      {std::string("\x02\x00\x0a\x00\x01\x6d\x00\x01\x0c\x00" "ab", 12),
       "offset of entry 2 is past the end"},
      {std::string("\x02\x00\x0a\x00\x02\x0b\x00\x01\x0c\x00" "ab", 12),
       "word of entry 1 runs into the next entry"},
      {std::string("\x01\x00\x07\x00\x03\x09\x00" "ab", 9),
       "word of entry 1 runs past the end"},
  };
  for (const auto& c : cases) {
    WordList list;
    const Failure failed = readWordTable(c.bytes, &list);
    EXPECT_EQ(Failure::Cause::kCorruptTable, failed.cause) << hex(c.bytes);
    EXPECT_EQ(c.reason, failed.detail) << hex(c.bytes);
  }
}

// Tables cut anywhere still start as one, and their index says how much is
// missing; text never starts so.
TEST(WordTableTest, StartsAsWordTable) {
  std::string big;
  for (int i = 0; i < 40; ++i) big += "word" + std::to_string(i) + "\ttranslation\n";
  std::vector<std::pair<std::string, std::string>> entries;
  for (int i = 0; i < 40; ++i) entries.push_back({"word" + std::to_string(i), "translation"});
  std::string table;
  encodeWordTable(makeList(entries), &table);
  static const struct {
    std::size_t cut;
    bool starts;
    std::uint64_t claimed;
  } cuts[] = {
      // 16 index entries are in from 50 bytes on; the end offset from 124.
      {5, false, 0},
      {49, false, 0},
      // Until the end offset is in, the end of the 16th word.
      {50, true, 124 + 10 * 16 + 5 * 17 + 6},
      {123, true, 124 + 10 * 16 + 5 * 17 + 6},
      {124, true, 124 + 10 * 16 + 30 * 17},
      {300, true, 124 + 10 * 16 + 30 * 17},
  };
  ASSERT_EQ(124 + 10 * 16 + 30 * 17, table.size());
  for (const auto& c : cuts) {
    std::uint64_t claimed = 0;
    EXPECT_EQ(c.starts, startsAsWordTable(std::string_view(table).substr(0, c.cut), &claimed)) << c.cut;
    if (c.starts) {
      EXPECT_EQ(c.claimed, claimed) << c.cut;
    }
  }
  static const struct {
    std::string bytes;
    bool starts;
  } cases[] = {
      {std::string("\x01\x00\x07\x00\x01", 5), true},
      {std::string("\x01\x00\x07\x00\x00", 5), false},     // an empty word
      {std::string("\x01\x00\x08\x00\x01", 5), false},     // not right after the index
      {std::string("\x00\x00\x04\x00\x00", 5), false},     // no entries
      {std::string("\x02\x00\x0a\x00\x03\x0c\x00\x01", 8), false},  // into the word before
      {std::string("\xff\x5f\xff\xff\x01", 5), false},     // an index past the format's size
      {big, false},
      {"chat\tcat\nchien\tdog\n", false},
      {"\xef\xbb\xbf" "chat\tcat\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.starts, startsAsWordTable(c.bytes)) << hex(c.bytes);
}

}  // namespace

namespace {

// Entries taken one by one: a word too long, and the entry where the table
// passes its limit, after which a new part starts; a repeat of an entry in
// the part takes no room.
TEST(WordTableTest, LimitsEntryByEntry) {
  TableLimits limits;
  EXPECT_TRUE(limits.add(std::string(256, 'w'), "t").longWord);
  EXPECT_FALSE(limits.add(std::string(255, 'w'), "t").longWord);
  const std::string translation(200, 't');
  std::size_t passedAt = 0;
  for (std::size_t i = 1; i <= 400 && passedAt == 0; ++i) {
    // Repeats take no room: the table passes where it does without them.
    EXPECT_FALSE(limits.add("word", translation).table);
    if (limits.add("w" + std::to_string(i), translation).table) passedAt = i;
  }
  // 255 + 1 + 256 + 1 + (4 + 200) + 3 + 4 bytes before the first w, then
  // about 205 + 3 bytes each.
  EXPECT_GT(passedAt, 300u);
  EXPECT_LT(passedAt, 320u);
  // A new part: the entry it passed at is in it, and "word" is new to it.
  EXPECT_FALSE(limits.add("word", translation).table);
}

}  // namespace
