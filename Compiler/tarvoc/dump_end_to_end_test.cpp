// tarvoc-dump run as a user runs it: the list it writes back out, its
// warnings and failures on standard error, and its exit status.
#include "end_to_end.h"

namespace {

TEST_F(EndToEndTest, DumpReadsTablesNamedInOtherScripts) {
  const std::string table = tableOf({{"cat", "chat"}});
  for (const std::string name : {"\xd1\x82\xd0\xb0\xd0\xb1.bin",  // таб
                                 "\xe8\xa1\xa8.bin"}) {            // 表
    put({{name, table}});
    const Result result = dump({name});
    EXPECT_EQ(text("cat\t\t\tchat\n"), result.out) << name << ": " << result.how;
    EXPECT_EQ(0, result.status) << name;
    const Result missing = dump({"x" + name});
    EXPECT_EQ(text("tarvoc-dump: x" + name + ": can't open file (no such file)\n"), missing.err) << name;
  }
}

TEST_F(EndToEndTest, DumpCompilesBackToTheSameTable) {
  const std::string list = readFile(TARVOC_EXAMPLE_PATH);
  put({{"french.txt", list}});
  ASSERT_EQ(0, tarvoc({"french.txt"}).status);
  const std::string table = readFile(dir_ / "words.bin");
  const Result dumped = dump({"words.bin"});
  EXPECT_EQ(0, dumped.status);
  // The dump is in cleaned list form, so it equals the cleaned list.
  EXPECT_EQ(readFile(dir_ / "noduplicates_french.txt"), dumped.out);
  put({{"dumped.txt", dumped.out}});
  const Result again = tarvoc({"dumped.txt"});
  EXPECT_EQ(0, again.status) << again.out;
  EXPECT_EQ(table, readFile(dir_ / "words.bin"));
}

// A table that another tool made may hold what no list line can: the dump
// is written, and says which entries will not compile back.
TEST_F(EndToEndTest, DumpSaysWhenItDoesNotCompileBack) {
  put({{"words.bin", tableOf({{"cat", "ch\tat"}, {"dog", " chien"}, {"cow", "vache"}})}});
  const Result result = dump({"words.bin"});
  EXPECT_EQ(text("cat\t\t\tch\tat\ndog\t\t\t chien\ncow\t\t\tvache\n"), result.out);
  EXPECT_EQ(text("tarvoc-dump: words.bin: entry 1 cannot be written as a list line, so the "
                 "dump does not compile back to this table\n"
                 "tarvoc-dump: words.bin: entry 2 cannot be written as a list line, so the "
                 "dump does not compile back to this table\n"),
            result.err);
  EXPECT_EQ(1, result.status);
  // Each entry loads back on its own, but with a CR in every translation
  // the whole dump reads as CR line ends, which tarvoc refuses.
  put({{"cr.bin", tableOf({{"a", "x\ry"}, {"b", "z\rw"}})}});
  const Result cr = dump({"cr.bin"});
  EXPECT_EQ(text("a\t\t\tx\ry\nb\t\t\tz\rw\n"), cr.out);
  EXPECT_EQ(text("tarvoc-dump: cr.bin: entry 1 cannot be written as a list line, so the dump does not compile "
                 "back to this table\n"
                 "tarvoc-dump: cr.bin: entry 2 cannot be written as a list line, so the dump does not compile "
                 "back to this table\n"
                 "tarvoc-dump: cr.bin: the dump has CR line ends, so it does not compile back to this table\n"),
            cr.err);
  EXPECT_EQ(1, cr.status);
  // One such translation among others is a CR inside a line, which tarvoc
  // refuses too; a NUL is no text.
  put({{"one.bin", tableOf({{"a", "x\ry"}, {"b", "z"}, {"c", std::string("w\0", 2)}})}});
  const Result one = dump({"one.bin"});
  EXPECT_EQ(text("tarvoc-dump: one.bin: entry 1 cannot be written as a list line, so the dump does not compile "
                 "back to this table\n"
                 "tarvoc-dump: one.bin: entry 3 cannot be written as a list line, so the dump does not compile "
                 "back to this table\n"),
            one.err);
  EXPECT_EQ(1, one.status);
  // A word that starts with a byte order mark gets one more, which reading
  // takes off: the dump compiles back.
  const std::string bom = "\xef\xbb\xbf";
  put({{"bom.bin", tableOf({{"a", "b"}, {bom + "c", "d"}})}});
  const Result marked = dump({"bom.bin"});
  EXPECT_EQ(text("a\t\t\tb\n" + bom + bom + "c\t\t\td\n"), marked.out);
  EXPECT_EQ("", marked.err);
  EXPECT_EQ(0, marked.status);
}

// Nothing reaches standard output, which is meant for a list, when the dump
// fails; the error names the file.
TEST_F(EndToEndTest, DumpFailures) {
  const std::string cut = tableOf({{"cat", "chat"}, {"dog", "chien"}});
  // Word 2 starts where word 1 ends: an empty translation between them.
  const std::string emptyCut = tableOf({{"cat", ""}, {"dog", "chien"}, {"a", "b"}});
  put({{"short.bin", "abc"}, {"bad.bin", std::string("\0\0\5\0", 4)},
       {"cut.bin", cut.substr(0, cut.size() - 1)}, {"index.bin", cut.substr(0, 8)}, {"adir", kDirectory},
       {"l.txt", "a\tb\r\n"}, {"empty.bin", emptyCut.substr(0, emptyCut.size() - 3)}});
  static const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{}, "Usage:\n  tarvoc-dump <words.bin>\n"},
      {{"a", "b"}, "Usage:\n  tarvoc-dump <words.bin>\n"},
      {{"missing.bin"}, "tarvoc-dump: missing.bin: can't open file (no such file)\n"},
      {{"/no-such-tarvoc.bin"}, "tarvoc-dump: /no-such-tarvoc.bin: can't open file (no such file)\n"},
      {{"adir"}, "tarvoc-dump: adir: can't open file (is a directory)\n"},
      {{"l.txt"}, "tarvoc-dump: l.txt: corrupt word table - this is a word list, not a table\n"},
      {{"short.bin"}, "tarvoc-dump: short.bin: corrupt word table - shorter than 4 bytes\n"},
      {{"bad.bin"},
       "tarvoc-dump: bad.bin: corrupt word table - end offset 5 is not the file size 4\n"},
      {{"cut.bin"}, "tarvoc-dump: cut.bin: corrupt word table - cut short: 24 bytes of 25\n"},
      {{"index.bin"}, "tarvoc-dump: index.bin: corrupt word table - cut short: 8 bytes of 20\n"},
      {{"empty.bin"}, "tarvoc-dump: empty.bin: corrupt word table - cut short: 23 bytes of 26\n"},
  };
  for (const auto& c : cases) {
    const Result result = dump(c.args);
    EXPECT_EQ("", result.out) << c.err;
    EXPECT_EQ(text(c.err), result.err) << c.args.size();
    EXPECT_EQ(255, result.status) << c.err;
  }
}

// A word table is never larger than 65,535 bytes: tarvoc-dump reads no more.
TEST_F(EndToEndTest, DumpReadsNoMoreThanATable) {
  put({{"big.bin", std::string(65536, '\0')}, {"max.bin", std::string(65535, '\0')}});
  Result result = dump({"big.bin"});
  EXPECT_EQ(text("tarvoc-dump: big.bin: corrupt word table - larger than 65535 bytes\n"), result.err);
  EXPECT_EQ(255, result.status);
  result = dump({"max.bin"});
  EXPECT_EQ(text("tarvoc-dump: max.bin: corrupt word table - end offset 0 is not the file size 65535\n"),
            result.err);
}

// Endless input is refused at once: reading a null device of the test's
// own, made in its directory, is harmless.
TEST_F(EndToEndTest, DumpRefusesEndlessInput) {
  if (onWindows()) GTEST_SKIP() << "a POSIX device";
  if (mknod((dir_ / "zero").c_str(), S_IFCHR | 0444, makedev(1, 5)) != 0) GTEST_SKIP() << "mknod needs root";
  const Result result = dump({"zero"});
  EXPECT_EQ("tarvoc-dump: zero: corrupt word table - larger than 65535 bytes\n", result.err);
  EXPECT_EQ(255, result.status);
}

}  // namespace
