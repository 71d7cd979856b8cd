#include "table_dump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"
#include "word_table.h"

namespace {

std::string tableOf(const PlainEntries& entries) {
  std::string table;
  encodeWordTable(makeList(entries), &table);
  return table;
}

// What tarvoc-dump says of bytes that are no table, each reason in its
// place: cut short before a word list, a word list before the table's own.
TEST(TableDumpTest, DecodeNamesTheFault) {
  const std::string table = tableOf({{"cat", "chat"}, {"dog", "chien"}});
  static const struct {
    std::string bytes;
    Failure::Cause cause;
    const char* detail;
  } cases[] = {
      {table, Failure::Cause::kNone, ""},
      {table.substr(0, 24), Failure::Cause::kCorruptTable, "cut short: 24 bytes of 25"},
      {table.substr(0, 8), Failure::Cause::kCorruptTable, "cut short: 8 bytes of 20"},
      {"a\tb\r\n", Failure::Cause::kCorruptTable, "this is a word list, not a table"},
      {"abc", Failure::Cause::kCorruptTable, "shorter than 4 bytes"},
      {std::string("\0\0\5\0", 4), Failure::Cause::kCorruptTable, "end offset 5 is not the file size 4"},
  };
  for (const auto& c : cases) {
    WordList list;
    const Failure decoded = decodeTable(c.bytes, &list);
    EXPECT_EQ(c.cause, decoded.cause) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(c.detail, decoded.detail) << ::testing::PrintToString(c.bytes);
  }
}

// The entries no list line holds, and CR line ends over the whole dump.
TEST(TableDumpTest, Faults) {
  static const struct {
    PlainEntries entries;
    std::vector<std::size_t> unwritable;
    bool crLineEnds;
  } cases[] = {
      {{{"cat", "chat"}, {"\xef\xbb\xbf" "dog", "chien"}}, {}, false},
      {{{"cat", "ch\tat"}, {"dog", " chien"}, {"cow", "vache"}}, {1, 2}, false},
      {{{"a", "x\ry"}, {"b", "z\rw"}}, {1, 2}, true},
      {{{"a", "x\ry"}, {"b", "z"}, {"c", std::string("w\0", 2)}}, {1, 3}, false},
  };
  for (const auto& c : cases) {
    const DumpFaults faults = dumpFaults(makeList(c.entries));
    EXPECT_EQ(c.unwritable, faults.unwritable) << ::testing::PrintToString(c.entries);
    EXPECT_EQ(c.crLineEnds, faults.crLineEnds) << ::testing::PrintToString(c.entries);
  }
}

// No more than a table holds is read.
TEST(TableDumpTest, ReadsNoMoreThanATable) {
  const std::string path = tempPath("table_dump_test.bin");
  writeFile(path, std::string(65536, 'x'));
  std::string bytes;
  const Failure read = readTableFile(path, &bytes);
  EXPECT_EQ(Failure::Cause::kCorruptTable, read.cause);
  EXPECT_EQ("larger than 65535 bytes", read.detail);
  writeFile(path, "abc");
  EXPECT_TRUE(readTableFile(path, &bytes).ok());
  EXPECT_EQ("abc", bytes);
  EXPECT_EQ(Failure::Cause::kSystem, readTableFile(tempPath("no-such.bin"), &bytes).cause);
}

}  // namespace
