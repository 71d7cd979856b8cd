// tarvoc run as a user runs it: its report, exit status and every file it
// leaves, for lists as editors, spreadsheets and joined lessons save them,
// outputs through links and devices, failed writes, and Windows' paths.
#include "end_to_end.h"

namespace {

TEST_F(EndToEndTest, Runs) {
  const std::string table2 = tableOf({{"cat", "chat"}, {"dog", "chien"}});
  const std::string longWord(256, 'w');
  const std::string word255(255, 'w');
  // One entry of 7 index bytes plus word plus translation: 65,535 bytes.
  const std::string fullList = word255 + "\t" + std::string(65273, 't');
  const std::string fullTable =
      tableOf({{word255, std::string(65273, 't')}});
  const std::string ctrlZList = "a\tb\n\x1a" "c\td\n";
  const std::string macSheet = "\tchat\tcat\r\tchien\tdog\r\tmaison\thouse\r\tpain\tbread\r";
  std::string utf16List;
  for (const char c : std::string("chat\tcat\r\nchien\tdog\r\n")) utf16List += std::string{c, '\0'};
  const std::string nulList("ch\0at\tcat\nchien\tdog\n", 20);
  std::string manyWords;
  for (int i = 0; i < 70000; ++i) manyWords += std::to_string(100000 + i) + "\n";

  const std::vector<Case> cases = {
      {"no argument", {}, {}, kUsage, 255, {}},
      {"two arguments", {"a.txt", "b.txt"}, {{"a.txt", "x\ty\n"}}, kUsage, 255,
       {{"a.txt", "x\ty\n"}}},
      {"missing file", {"missing.txt"}, {}, "  can't open file: missing.txt\n",
       255, {}},
      {"empty argument", {""}, {}, "  can't open file: \n", 255, {}},
      // Reading a console or a port would wait for input, or never end.
      {"a device as the list", {"NUL"}, {}, "  can't open file: NUL\n", 255, {}, kWindowsOnly},
      {"the console as the list", {"CON"}, {}, "  can't open file: CON\n", 255, {}, kWindowsOnly},
      {"directory", {"adir"}, {{"adir", kDirectory}},
       "  can't open file: adir\n", 255, {{"adir", kDirectory}}},
      {"typical run", {"list.txt"}, {{"list.txt", kTypicalList}},
       "total 3 words in file list.txt\nwarning: duplicate string - cat\n", 0,
       {{"list.txt", kTypicalList},
        {"noduplicates_list.txt", text("cat\t\t\tchat\ndog\t\t\tchien\n")},
        {"words.bin", table2}}},
      {"fields",
       {"f.txt"},
       {{"f.txt", "cat \t\t  chat  \napple pie\n\n a\tb\tc\r\n\nx\t \tb\n"}},
       "total 4 words in file f.txt\n", 0,
       {{"f.txt", "cat \t\t  chat  \napple pie\n\n a\tb\tc\r\n\nx\t \tb\n"},
        {"words.bin", tableOf({{"cat", "chat"}, {"apple pie", ""}, {"a", "b"},
                               {"x", ""}})}}},
      {"empty list", {"e.txt"}, {{"e.txt", " \n\t\n"}},
       "total 0 words in file e.txt\n", 0,
       {{"e.txt", " \n\t\n"}, {"words.bin", std::string("\0\0\4\0", 4)}}},
      {"replaces an earlier table", {"list.txt"},
       {{"list.txt", "dog\tchien"}, {"words.bin", "old table"}},
       "total 1 words in file list.txt\n", 0,
       {{"list.txt", "dog\tchien"}, {"words.bin", tableOf({{"dog", "chien"}})}}},
      // A run that drops nothing writes no cleaned list and leaves a file of
      // that name alone: a lesson of its own, or one edited by hand.
      {"no repeats leaves a lesson named as a cleaned list", {"verbs.txt"},
       {{"verbs.txt", "a\tb\n"}, {"noduplicates_verbs.txt", "c\td\n"}},
       "total 1 words in file verbs.txt\n", 0,
       {{"verbs.txt", "a\tb\n"}, {"noduplicates_verbs.txt", "c\td\n"}, {"words.bin", tableOf({{"a", "b"}})}}},
      {"no repeats leaves an earlier cleaned list beside the list", {"lists/fr.txt"},
       {{"lists/fr.txt", "a\tb\n"}, {"lists/noduplicates_fr.txt", "old"}},
       "total 1 words in file lists/fr.txt\n", 0,
       {{"lists", kDirectory}, {"lists/fr.txt", "a\tb\n"}, {"lists/noduplicates_fr.txt", "old"},
        {"words.bin", tableOf({{"a", "b"}})}}},
      {"a link under the cleaned list's name stays", {"l.txt"},
       {{"l.txt", "a\tb\n"}, {"noduplicates_l.txt", kLink + "kept.txt"}, {"kept.txt", "old"}},
       "total 1 words in file l.txt\n", 0,
       {{"l.txt", "a\tb\n"}, {"noduplicates_l.txt", kLink + "kept.txt"}, {"kept.txt", "old"},
        {"words.bin", tableOf({{"a", "b"}})}},
       kPosixOnly},
      {"a directory under the cleaned list's name stays", {"l.txt"},
       {{"l.txt", "a\tb\n"}, {"noduplicates_l.txt", kDirectory}},
       "total 1 words in file l.txt\n", 0,
       {{"l.txt", "a\tb\n"}, {"noduplicates_l.txt", kDirectory}, {"words.bin", tableOf({{"a", "b"}})}}},
      {"a refused run leaves the earlier cleaned list", {"l.txt"},
       {{"l.txt", "a\tb\n" + std::string(256, 'w') + "\n"}, {"noduplicates_l.txt", "old"}},
       "total 2 words in file l.txt\nerror: word too long - " + std::string(64, 'w') + "... (256 bytes)\n", 255,
       {{"l.txt", "a\tb\n" + std::string(256, 'w') + "\n"}, {"noduplicates_l.txt", "old"}}},
      {"conflicts keep both and exit 0", {"l.txt"},
       {{"l.txt", "a\tx\na\ty\na\tx\n"}},
       "total 3 words in file l.txt\nerror: duplicate string - a\n"
       "warning: duplicate string - a\nerror: duplicate string - a\n",
       0,
       {{"l.txt", "a\tx\na\ty\na\tx\n"},
        {"noduplicates_l.txt", text("a\t\t\tx\na\t\t\ty\n")},
        {"words.bin", tableOf({{"a", "x"}, {"a", "y"}})}}},
      {"cleaned list beside a list in a directory", {"lists/fr.txt"},
       {{"lists/fr.txt", kTypicalList}},
       "total 3 words in file lists/fr.txt\nwarning: duplicate string - cat\n",
       0,
       {{"lists", kDirectory},
        {"lists/fr.txt", kTypicalList},
        {"lists/noduplicates_fr.txt", text("cat\t\t\tchat\ndog\t\t\tchien\n")},
        {"words.bin", table2}}},
      {"cleaned list name taken by a directory", {"list.txt"},
       {{"list.txt", kTypicalList}, {"noduplicates_list.txt", kDirectory}},
       "total 3 words in file list.txt\nwarning: duplicate string - cat\n"
       "error: can't write file - noduplicates_list.txt (is a directory)\n",
       255,
       {{"list.txt", kTypicalList},
        {"noduplicates_list.txt", kDirectory},
        {"words.bin", table2}}},
      {"words.bin taken by a directory", {"l.txt"},
       {{"l.txt", "a\tb\n"}, {"words.bin", kDirectory}},
       "total 1 words in file l.txt\nerror: can't write file - words.bin (is a directory)\n",
       255, {{"l.txt", "a\tb\n"}, {"words.bin", kDirectory}}},
      {"word of 255 bytes", {"l.txt"}, {{"l.txt", word255 + "\tx\n"}},
       "total 1 words in file l.txt\n", 0,
       {{"l.txt", word255 + "\tx\n"}, {"words.bin", tableOf({{word255, "x"}})}}},
      {"word too long", {"l.txt"},
       {{"l.txt", "a\tb\n" + longWord + "\tx\n"}, {"words.bin", "old"}},
       "total 2 words in file l.txt\nerror: word too long - " + longWord.substr(0, 64) + "... (256 bytes)\n",
       255,
       {{"l.txt", "a\tb\n" + longWord + "\tx\n"}, {"words.bin", "old"}}},
      {"table of 65535 bytes", {"l.txt"}, {{"l.txt", fullList}},
       "total 1 words in file l.txt\n", 0,
       {{"l.txt", fullList}, {"words.bin", fullTable}}},
      {"table too large", {"l.txt"}, {{"l.txt", fullList + "t"}},
       "total 1 words in file l.txt\n"
       "error: word table too large - 65536 bytes, limit 65535\n"
       "  tarvoc-check l.txt names the lines to split it at\n",
       255, {{"l.txt", fullList + "t"}}},
      {"too many entries, and a long word", {"l.txt"},
       {{"l.txt", manyWords + longWord}},
       "total 70001 words in file l.txt\nerror: word too long - " + longWord.substr(0, 64) + "... (256 bytes)" +
           "\nerror: word table too large - " +
           std::to_string(3 * 70001 + 4 + 6 * 70000 + 256) +
           " bytes, limit 65535\n  tarvoc-check l.txt names the lines to split it at\n",
       255, {{"l.txt", manyWords + longWord}}},
      {"CR LF line ends", {"l.txt"}, {{"l.txt", "a\tb\r\n\r\nc\t\r\n"}},
       "total 2 words in file l.txt\n", 0,
       {{"l.txt", "a\tb\r\n\r\nc\t\r\n"},
        {"words.bin", tableOf({{"a", "b"}, {"c", ""}})}}},
      {"text after a 0x1a end mark", {"l.txt"}, {{"l.txt", ctrlZList}},
       "error: word list has text after a 0x1A end mark - l.txt\n", 255, {{"l.txt", ctrlZList}}},
      {"a 0x1a end mark", {"l.txt"}, {{"l.txt", "a\tb\n\x1a"}},
       "total 1 words in file l.txt\n", 0,
       {{"l.txt", "a\tb\n\x1a"}, {"words.bin", tableOf({{"a", "b"}})}}},
      {"a 0x1a end mark with blanks and marks after it", {"l.txt"}, {{"l.txt", "a\tb\x1a\r\n\x1a \x1a"}},
       "total 1 words in file l.txt\n", 0,
       {{"l.txt", "a\tb\x1a\r\n\x1a \x1a"}, {"words.bin", tableOf({{"a", "b"}})}}},
      {"CR line ends after an empty first cell", {"l.txt"}, {{"l.txt", macSheet}},
       "error: word list has CR line ends - l.txt\n", 255, {{"l.txt", macSheet}}},
      {"CR CR LF line ends", {"l.txt"}, {{"l.txt", "x\r\r\ny\r\r\n"}},
       "total 2 words in file l.txt\n", 0,
       {{"l.txt", "x\r\r\ny\r\r\n"}, {"words.bin", tableOf({{"x", ""}, {"y", ""}})}}},
      {"UTF-16 without a byte order mark", {"l.txt"}, {{"l.txt", utf16List}},
       "error: word list is UTF-16 text - l.txt\n", 255, {{"l.txt", utf16List}}},
      {"a UTF-8 list with a NUL in a word", {"l.txt"}, {{"l.txt", nulList}},
       "error: word list is not text - l.txt\n", 255, {{"l.txt", nulList}}},
      {"a word table as the list", {"res/words.bin"}, {{"res/words.bin", table2}, {"words.bin", "mine"}},
       "error: word list is a word table - res/words.bin\n", 255,
       {{"res", kDirectory}, {"res/words.bin", table2}, {"words.bin", "mine"}}},
      {"backslash is part of the file name", {"lists\\fr.txt"},
       {{"lists\\fr.txt", kTypicalList}},
       "total 3 words in file lists\\fr.txt\n"
       "warning: duplicate string - cat\n",
       0,
       {{"lists\\fr.txt", kTypicalList},
        {"noduplicates_lists\\fr.txt", "cat\t\t\tchat\ndog\t\t\tchien\n"},
        {"words.bin", table2}},
       kPosixOnly},
      {"backslash separates directories", {"lists\\fr.txt"},
       {{"lists/fr.txt", kTypicalList}},
       "total 3 words in file lists\\fr.txt\n"
       "warning: duplicate string - cat\n",
       0,
       {{"lists", kDirectory},
        {"lists/fr.txt", kTypicalList},
        {"lists/noduplicates_fr.txt", text("cat\t\t\tchat\ndog\t\t\tchien\n")},
        {"words.bin", table2}},
       kWindowsOnly},
      {"a drive prefix stays in front", {"Z:fr.txt"},
       {{"fr.txt", kTypicalList}},
       "total 3 words in file Z:fr.txt\nwarning: duplicate string - cat\n", 0,
       {{"fr.txt", kTypicalList},
        {"noduplicates_fr.txt", text("cat\t\t\tchat\ndog\t\t\tchien\n")},
        {"words.bin", table2}},
       kWindowsOnly},
  };
  runCases(cases);
}

// Lists as editors save them, and lists named in other scripts.
TEST_F(EndToEndTest, EditorFilesAndNames) {
  const std::string bom = "\xef\xbb\xbf";
  const std::string bomRepeat =
      bom + "abandon\tabandonner\nx\ty\nabandon\tabandonner\n";
  const std::string utf16le("\xff\xfe" "a\0\t\0b\0\n\0", 10);
  const std::string utf16be("\xfe\xff\0a\0\t\0b\0\n", 10);
  const std::string utf32le("\xff\xfe\0\0a\0\0\0\t\0\0\0b\0\0\0", 16);
  const std::string utf32be("\0\0\xfe\xff\0\0\0a\0\0\0\t\0\0\0b", 16);
  const std::string utf16NoBom("a\0\t\0b\0\n\0", 8);
  const std::string latin1 = "caf\xe9\tcoffee\ncaf\xe9\tcoffee\n";
  const std::string cyrillic = "\xd1\x81\xd0\xbb\xd0\xbe\xd0\xb2\xd0\xb0\xd1\x80\xd1\x8c.txt";  // словарь
  const std::string cjk = "\xe5\x8d\x98\xe8\xaa\x9e.txt";  // 単語
  const auto refused = [](const std::string& list, const std::string& what) {
    return Case{"", {"l.txt"}, {{"l.txt", list}},
                "error: word list is " + what + " text - l.txt\n", 255, {{"l.txt", list}}};
  };
  std::vector<Case> cases = {
      {"byte order mark, and a repeat of the first word", {"l.txt"},
       {{"l.txt", bomRepeat}},
       "total 3 words in file l.txt\nwarning: duplicate string - abandon\n", 0,
       {{"l.txt", bomRepeat},
        {"noduplicates_l.txt", text("abandon\t\t\tabandonner\nx\t\t\ty\n")},
        {"words.bin", tableOf({{"abandon", "abandonner"}, {"x", "y"}})}}},
      {"byte order mark alone", {"l.txt"}, {{"l.txt", bom}},
       "total 0 words in file l.txt\n", 0,
       {{"l.txt", bom}, {"words.bin", tableOf({})}}},
      {"byte order mark, then a blank CR LF line", {"l.txt"},
       {{"l.txt", bom + "\r\na\tb\r\n"}}, "total 1 words in file l.txt\n", 0,
       {{"l.txt", bom + "\r\na\tb\r\n"}, {"words.bin", tableOf({{"a", "b"}})}}},
      {"only the first of two byte order marks is skipped", {"l.txt"},
       {{"l.txt", bom + bom + "a\tb\n"}}, "total 1 words in file l.txt\n", 0,
       {{"l.txt", bom + bom + "a\tb\n"}, {"words.bin", tableOf({{bom + "a", "b"}})}}},
      {"a byte order mark starting a later line is skipped too", {"l.txt"},
       {{"l.txt", "a\tb\n" + bom + "c\td\n"}}, "total 2 words in file l.txt\n", 0,
       {{"l.txt", "a\tb\n" + bom + "c\td\n"},
        {"words.bin", tableOf({{"a", "b"}, {"c", "d"}})}}},
      refused(utf16le, "UTF-16"),
      refused(utf16be, "UTF-16"),
      refused(utf32le, "UTF-32"),
      refused(utf32be, "UTF-32"),
      {"UTF-16 refused beside earlier outputs, which stay", {"l.txt"},
       {{"l.txt", utf16le}, {"words.bin", "old table"}, {"noduplicates_l.txt", "old list"}},
       "error: word list is UTF-16 text - l.txt\n", 255,
       {{"l.txt", utf16le}, {"words.bin", "old table"}, {"noduplicates_l.txt", "old list"}}},
      refused(utf16NoBom, "UTF-16"),
      {"Latin-1", {"l.txt"}, {{"l.txt", latin1}},
       "total 2 words in file l.txt\nwarning: duplicate string - caf\xe9\n", 0,
       {{"l.txt", latin1},
        {"noduplicates_l.txt", text("caf\xe9\t\t\tcoffee\n")},
        {"words.bin", tableOf({{"caf\xe9", "coffee"}})}}},
  };
  cases[5].name = "UTF-16 LE";
  cases[6].name = "UTF-16 BE";
  cases[7].name = "UTF-32 LE";
  cases[8].name = "UTF-32 BE";
  for (const std::string& name : {cyrillic, cjk}) {
    cases.push_back(
        {"named " + name, {name}, {{name, kTypicalList}},
         "total 3 words in file " + name + "\nwarning: duplicate string - cat\n", 0,
         {{name, kTypicalList},
          {"noduplicates_" + name, text("cat\t\t\tchat\ndog\t\t\tchien\n")},
          {"words.bin", tableOf({{"cat", "chat"}, {"dog", "chien"}})}}});
  }
  runCases(cases);
}

// Outputs reached through symbolic links replace the file at the end of the
// chain and leave the links as they are.
TEST_F(EndToEndTest, OutputsThroughLinks) {
  const std::string table2 = tableOf({{"cat", "chat"}, {"dog", "chien"}});
  const std::string cleaned = "cat\t\t\tchat\ndog\t\t\tchien\n";
  const std::string report = "total 3 words in file l.txt\nwarning: duplicate string - cat\n";
  const Files list = {{"l.txt", kTypicalList}};
  auto with = [&list](Files files) {
    files.insert(list.begin(), list.end());
    return files;
  };
  const std::vector<Case> cases = {
      {"both outputs link into other directories", {"l.txt"},
       with({{"words.bin", kLink + "res/words.bin"}, {"res/words.bin", "old table"},
             {"noduplicates_l.txt", kLink + "keep/clean.txt"}, {"keep/clean.txt", "old"}}),
       report, 0,
       with({{"words.bin", kLink + "res/words.bin"}, {"res", kDirectory},
             {"res/words.bin", table2}, {"noduplicates_l.txt", kLink + "keep/clean.txt"},
             {"keep", kDirectory}, {"keep/clean.txt", cleaned}}),
       kPosixOnly},
      {"a chain of two links", {"l.txt"},
       with({{"words.bin", kLink + "next.bin"}, {"next.bin", kLink + "res/words.bin"},
             {"res/words.bin", "old table"}}),
       report, 0,
       with({{"words.bin", kLink + "next.bin"}, {"next.bin", kLink + "res/words.bin"},
             {"res", kDirectory}, {"res/words.bin", table2},
             {"noduplicates_l.txt", cleaned}}),
       kPosixOnly},
      {"a link in a linked directory is relative to its own directory", {"l.txt"},
       with({{"words.bin", kLink + "res/link.bin"}, {"res/link.bin", kLink + "table.bin"},
             {"res/table.bin", "old table"}}),
       report, 0,
       with({{"words.bin", kLink + "res/link.bin"}, {"res", kDirectory},
             {"res/link.bin", kLink + "table.bin"}, {"res/table.bin", table2},
             {"noduplicates_l.txt", cleaned}}),
       kPosixOnly},
      {"a dangling link creates its target", {"l.txt"},
       with({{"words.bin", kLink + "res/new.bin"}, {"res", kDirectory},
             {"noduplicates_l.txt", kLink + "res/clean.txt"}}),
       report, 0,
       with({{"words.bin", kLink + "res/new.bin"}, {"res", kDirectory},
             {"res/new.bin", table2}, {"noduplicates_l.txt", kLink + "res/clean.txt"},
             {"res/clean.txt", cleaned}}),
       kPosixOnly},
      {"a loop of links", {"l.txt"},
       with({{"words.bin", kLink + "loop.bin"}, {"loop.bin", kLink + "words.bin"},
             {"noduplicates_l.txt", kLink + "noduplicates_l.txt"}}),
       report + "error: can't write file - noduplicates_l.txt (too many levels of symbolic links)\n"
                "error: can't write file - words.bin (too many levels of symbolic links)\n",
       255,
       with({{"words.bin", kLink + "loop.bin"}, {"loop.bin", kLink + "words.bin"},
             {"noduplicates_l.txt", kLink + "noduplicates_l.txt"}}),
       kPosixOnly},
      // Links are not followed on Windows: the replaced link is a file.
      {"on Windows a link is replaced", {"l.txt"},
       with({{"words.bin", kLink + "res/words.bin"}, {"res/words.bin", "old table"}}),
       report, 0,
       with({{"words.bin", table2}, {"res", kDirectory}, {"res/words.bin", "old table"},
             {"noduplicates_l.txt", text(cleaned)}}),
       kWindowsOnly},
      {"a link into a missing directory", {"l.txt"},
       with({{"words.bin", kLink + "gone/words.bin"}}),
       report + "error: can't write file - words.bin (no such directory)\n", 255,
       with({{"words.bin", kLink + "gone/words.bin"}, {"noduplicates_l.txt", cleaned}}),
       kPosixOnly},
  };
  runCases(cases);
}

TEST_F(EndToEndTest, ReplacingKeepsPermissions) {
  if (onWindows()) GTEST_SKIP() << "Windows files have no permission bits";
  const mode_t before = umask(022);
  put({{"l.txt", kTypicalList}, {"words.bin", "old"}, {"noduplicates_l.txt", "old"}});
  fs::permissions(dir_ / "words.bin", fs::perms(0600));
  fs::permissions(dir_ / "noduplicates_l.txt", fs::perms(0640));
  EXPECT_EQ(0, tarvoc({"l.txt"}).status);
  EXPECT_EQ(fs::perms(0600), fs::status(dir_ / "words.bin").permissions() & fs::perms::mask);
  EXPECT_EQ(fs::perms(0640),
            fs::status(dir_ / "noduplicates_l.txt").permissions() & fs::perms::mask);
  // New files get the usual mode under the umask.
  fs::remove(dir_ / "words.bin");
  EXPECT_EQ(0, tarvoc({"l.txt"}).status);
  EXPECT_EQ(fs::perms(0644), fs::status(dir_ / "words.bin").permissions() & fs::perms::mask);
  umask(before);
}

// A report that cannot be written is a failure; the files still are.
TEST_F(EndToEndTest, StandardOutputFull) {
  // A full device of the test's own, in a directory of its own.
  char devices[] = "/tmp/tarvoc-e2e-dev-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(devices));
  const std::string full = std::string(devices) + "/full";
  if (!makeDevice(full, 7)) {
    fs::remove_all(devices);
    GTEST_SKIP() << "cannot make a full device (needs root)";
  }
  put({{"l.txt", kTypicalList}});
  const Result result = tarvoc({"l.txt"}, "/dev/null", RLIM_INFINITY, full);
  EXPECT_EQ(text("tarvoc: can't write standard output\n"), result.out) << result.how;
  EXPECT_EQ(255, result.status);
  EXPECT_EQ((Files{{"l.txt", kTypicalList},
                   {"noduplicates_l.txt", text("cat\t\t\tchat\ndog\t\t\tchien\n")},
                   {"words.bin", tableOf({{"cat", "chat"}, {"dog", "chien"}})}}),
            files());
  const Result dumped = run(onWindows() ? TARVOC_WINDOWS_DUMP_EXE_PATH : TARVOC_DUMP_EXE_PATH,
                            {"words.bin"}, "/dev/null", RLIM_INFINITY, full);
  EXPECT_EQ(text("tarvoc-dump: can't write standard output\n"), dumped.out) << dumped.how;
  EXPECT_EQ(255, dumped.status);
  fs::remove_all(devices);
}

TEST_F(EndToEndTest, FailedWritesLeaveEarlierFilesIntact) {
  if (onWindows()) GTEST_SKIP() << "file size limits are a POSIX feature";
  const std::string list = "cat\tchat\ndog\tchien\ncat\tchat\n";
  put({{"l.txt", list},
       {"words.bin", "an earlier table"},
       {"noduplicates_l.txt", "an earlier cleaned list"}});
  const Result result = tarvoc({"l.txt"}, "/dev/null", 12);
  EXPECT_EQ(
      "total 3 words in file l.txt\nwarning: duplicate string - cat\n"
      "error: can't write file - noduplicates_l.txt (file too large)\n"
      "error: can't write file - words.bin (file too large)\n",
      result.out);
  EXPECT_EQ(255, result.status);
  EXPECT_EQ((Files{{"l.txt", list},
                   {"words.bin", "an earlier table"},
                   {"noduplicates_l.txt", "an earlier cleaned list"}}),
            files());
}

TEST_F(EndToEndTest, ReadErrorWritesNothing) {
  if (onWindows()) GTEST_SKIP() << "needs a file that fails when read";
  // Reading /proc/self/mem from offset 0 fails with EIO.
  const Result result = tarvoc({"/proc/self/mem"});
  EXPECT_EQ("error: can't read file - /proc/self/mem\n", result.out);
  EXPECT_EQ(255, result.status);
  EXPECT_EQ(Files(), files());
}

TEST_F(EndToEndTest, ReadsFromAPipeOrDevice) {
  if (onWindows()) GTEST_SKIP() << "no /dev/stdin";
  put({{"in.txt", "dog\tchien\n"}});
  const Result result = tarvoc({"/dev/stdin"}, (dir_ / "in.txt").string());
  EXPECT_EQ("total 1 words in file /dev/stdin\n", result.out);
  EXPECT_EQ(0, result.status);
  EXPECT_EQ(tableOf({{"dog", "chien"}}), readFile(dir_ / "words.bin"));
  // Text after an end mark refuses the list at once, though the rest would
  // go on: the writer gets no further than what a block and the FIFO hold
  // before tarvoc closes it.
  ASSERT_EQ(0, mkfifo((dir_ / "endless.fifo").c_str(), 0644));
  const auto previous = signal(SIGPIPE, SIG_IGN);
  std::size_t written = 0;
  std::thread writer = feedFifo(dir_ / "endless.fifo", "dog\tchien\n\x1a", std::string(4096, 'y'), &written);
  const Result endless = tarvoc({"endless.fifo"});
  writer.join();
  signal(SIGPIPE, previous);
  EXPECT_EQ("error: word list has text after a 0x1A end mark - endless.fifo\n", endless.out) << endless.how;
  EXPECT_EQ(255, endless.status);
  EXPECT_LT(written, 10000000u);
}

TEST_F(EndToEndTest, ExampleListCompiles) {
  put({{"french.txt", readFile(TARVOC_EXAMPLE_PATH)}});
  const Result result = tarvoc({"french.txt"});
  EXPECT_EQ(0, result.status) << result.out;
  EXPECT_NE(std::string::npos, result.out.find(text("warning: duplicate")))
      << result.out;
  EXPECT_TRUE(fs::exists(dir_ / "words.bin"));
}

// The word list rules written out plainly, as the reference for loading.
std::vector<std::pair<std::string, std::string>> plainLoad(
    const std::string& list) {
  const std::string blanks(" \a\b\f\n\r\t\v");
  auto trim = [&](const std::string& s) {
    const std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
  };
  std::vector<std::pair<std::string, std::string>> entries;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find('\n', start);
    if (end == std::string::npos) end = list.size();
    const std::string line = trim(list.substr(start, end - start));
    start = end + 1;
    if (line.empty()) continue;
    std::vector<std::string> fields;
    std::string field;
    for (char c : line + "\t") {
      if (c != '\t') {
        field += c;
      } else if (!field.empty()) {
        fields.push_back(field);
        field.clear();
      }
    }
    entries.emplace_back(trim(fields[0]),
                         fields.size() > 1 ? trim(fields[1]) : "");
  }
  return entries;
}

// Lines that end in CR alone: some lone CR, one with a byte other than a
// blank after it before the next LF, and no fewer of them than LFs.
// The lone CRs of `list`, CRs that a byte other than a blank follows before
// the next LF, and the line (counted by LFs, from 1) of the first; 0 when
// there is none.
std::size_t loneCrs(const std::string& list, std::size_t* firstLine) {
  const std::string blanks(" \a\b\f\n\r\t\v");
  std::size_t crs = 0;
  std::size_t line = 1;
  *firstLine = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    line += list[i] == '\n';
    if (list[i] != '\r') continue;
    for (std::size_t k = i + 1; k < list.size() && list[k] != '\n'; ++k) {
      if (blanks.find(list[k]) == std::string::npos) {
        if (crs++ == 0) *firstLine = line;
        break;
      }
    }
  }
  return crs;
}

TEST_F(EndToEndTest, RandomListsMatchThePlainRules) {
  static const char* const kPieces[] = {"a", "b", "A", " ", "\t", "\t\t",
                                        "\r", "\n", "\n", "\r\n", "x y",
                                        "\xc3\xa9"};
  std::mt19937 random(42);
  for (int round = 0; round < 40; ++round) {
    std::string list;
    const int pieces = std::uniform_int_distribution<int>(0, 60)(random);
    for (int i = 0; i < pieces; ++i) {
      const int piece = std::uniform_int_distribution<int>(0, 11)(random);
      // Half the lists hold no CR of their own, so that most compile.
      if (round % 2 == 0 && piece == 6) continue;
      list += kPieces[piece];
    }
    SCOPED_TRACE("list " + ::testing::PrintToString(list));

    const std::size_t lineFeeds = static_cast<std::size_t>(std::count(list.begin(), list.end(), '\n'));
    std::size_t firstCrLine = 0;
    const std::size_t crs = loneCrs(list, &firstCrLine);
    if (crs > 0) {
      fs::remove_all(dir_);
      fs::create_directory(dir_);
      put({{"l.txt", list}});
      const Result result = tarvoc({"l.txt"});
      EXPECT_EQ(text(crs >= lineFeeds ? "error: word list has CR line ends - l.txt\n"
                                  : "error: word list has a CR inside line " + std::to_string(firstCrLine) +
                                        " - l.txt\n"),
                result.out);
      EXPECT_EQ(255, result.status);
      EXPECT_EQ((Files{{"l.txt", list}}), files());
      continue;
    }
    const auto entries = plainLoad(list);
    PlainEntries resolved = entries;
    std::ostringstream messages;
    allPairsScan(&resolved, messages);
    const std::string out = "total " + std::to_string(entries.size()) +
                            " words in file l.txt\n" + messages.str();
    std::vector<std::pair<std::string, std::string>> kept;
    std::string cleaned;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (resolved[i].first.empty()) continue;  // dropped by the scan
      kept.push_back(entries[i]);
      cleaned += entries[i].first + "\t\t\t" + entries[i].second + "\n";
    }
    Files after = {{"l.txt", list}, {"words.bin", tableOf(kept)}};
    if (kept.size() != entries.size()) after["noduplicates_l.txt"] = text(cleaned);

    fs::remove_all(dir_);
    fs::create_directory(dir_);
    put({{"l.txt", list}});
    const Result result = tarvoc({"l.txt"});
    SCOPED_TRACE(result.how);
    EXPECT_EQ(text(out), result.out);
    EXPECT_EQ(0, result.status);
    EXPECT_EQ(after, files());
  }
}

// A list far longer than a table holds, with many repeats: the report, the
// cleaned list and the refused table as the plain rules give them.
TEST_F(EndToEndTest, LargeListsMatchThePlainRules) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> word(0, 29999);
  std::uniform_int_distribution<int> translation(0, 2);
  std::string list;
  PlainEntries entries;
  for (int i = 0; i < 100000; ++i) {
    entries.emplace_back("w" + std::to_string(word(random)), "t" + std::to_string(translation(random)));
    list += entries.back().first + "\t" + entries.back().second + "\n";
  }
  PlainEntries resolved = entries;
  std::ostringstream messages;
  wordByWordScan(&resolved, messages);
  std::string cleaned;
  std::size_t kept = 0;
  std::size_t bytes = 0;
  for (const auto& e : resolved) {
    if (e.first.empty()) continue;
    cleaned += e.first + "\t\t\t" + e.second + "\n";
    ++kept;
    bytes += e.first.size() + e.second.size();
  }
  ASSERT_GE(kept, 32768u);
  const std::string out = "total 100000 words in file l.txt\n" + messages.str() +
                          "error: word table too large - " + std::to_string(3 * kept + 4 + bytes) +
                          " bytes, limit 65535\n  tarvoc-check l.txt names the lines to split it at\n";

  put({{"l.txt", list}});
  const Result result = tarvoc({"l.txt"});
  SCOPED_TRACE(result.how);
  EXPECT_TRUE(sameSequence(text(out), result.out));
  EXPECT_EQ(255, result.status);
  EXPECT_TRUE(sameSequence(Files{{"l.txt", list}, {"noduplicates_l.txt", text(cleaned)}}, files()));
}

// A reader of the report that goes away is a failed write like any other:
// the files are still written, no temporary file stays, and the run fails.
TEST_F(EndToEndTest, ClosedPipeIsAFailedWrite) {
  if (onWindows()) GTEST_SKIP() << "no SIGPIPE on Windows";
  std::string list;
  // Each word three times: 6,000 warnings.
  for (int i = 0; i < 9000; ++i) list += "w" + std::to_string(i % 3000) + "\tt\n";
  put({{"l.txt", list}, {"noduplicates_l.txt", "earlier"}});
  // Each report is far larger than a pipe holds, so it cannot all be
  // written before the reader goes.
  std::string cleaned;
  for (int i = 0; i < 3000; ++i) cleaned += "w" + std::to_string(i) + "\t\t\tt\n";
  Result result = run("bash", {"-c", "set -o pipefail; \"$0\" l.txt | (exec 0<&-)", TARVOC_EXE_PATH});
  EXPECT_EQ(255, result.status) << result.how;
  EXPECT_EQ("tarvoc: can't write standard output\n", result.err) << result.how;
  std::string names;
  for (const auto& f : files()) names += f.first + " ";
  EXPECT_EQ("l.txt noduplicates_l.txt words.bin ", names);
  EXPECT_EQ(cleaned, readFile(dir_ / "noduplicates_l.txt"));
  result = run("bash", {"-c", "set -o pipefail; \"$0\" l.txt | (exec 0<&-)", TARVOC_CHECK_EXE_PATH});
  EXPECT_EQ(255, result.status) << result.how;
  EXPECT_EQ("tarvoc-check: can't write standard output\n", result.err) << result.how;
  put({{"big.bin", tableOf(std::vector<std::pair<std::string, std::string>>(13000, {"w", "t"}))}});
  result = run("bash", {"-c", "set -o pipefail; \"$0\" big.bin | (exec 0<&-)", TARVOC_DUMP_EXE_PATH});
  EXPECT_EQ(255, result.status) << result.how;
  EXPECT_EQ("tarvoc-dump: can't write standard output\n", result.err) << result.how;
}

// The README's command scripts, as printed, under wine's cmd: every lesson
// into a folder of its own whatever its name holds, a stop at the first
// that fails or draws a finding, and a failure when there is no lesson.
TEST_F(EndToEndTest, BuildScriptsTakeEveryName) {
  if (!onWindows()) GTEST_SKIP() << "Windows command scripts";
  const auto block = [](const std::string& mark) {
    const std::string readme = readFile(TARVOC_README_PATH);
    const std::size_t at = readme.find("<!-- " + mark + " -->\n```bat\n");
    EXPECT_NE(std::string::npos, at) << mark;
    const std::size_t start = readme.find('\n', readme.find('\n', at) + 1) + 1;
    std::string batch;
    for (const char c : readme.substr(start, readme.find("```", start) - start)) {
      batch += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return batch;
  };
  setenv("WINEPATH", windowsPath(fs::path(TARVOC_WINDOWS_EXE_PATH).parent_path().string()).c_str(), 1);
  const std::vector<std::string> names = {
      "Tom & Jerry", "Tom & Friends", "lesson (2)", "100% verbs", "wow!", "a^b", "two words", "caf\xc3\xa9",
      "\xd1\x81\xd0\xbb\xd0\xbe\xd0\xb2\xd0\xb0\xd1\x80\xd1\x8c", "\xe5\x8d\x98\xe8\xaa\x9e", "noduplicates"};
  const std::string lesson = "w\tt\nx\ty\n";
  for (const char* script : {"bat loop", "bat gate"}) {
    SCOPED_TRACE(script);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    // First a lesson alone, no cleaned list beside it.
    put({{"build.bat", block(script)}, {"lists/first.txt", lesson}});
    Result alone = run("cmd", {"/c", "build.bat"});
    EXPECT_EQ(0, alone.status) << alone.how << " " << alone.out;
    EXPECT_EQ(tableOf({{"w", "t"}, {"x", "y"}}), readFile(dir_ / "build/first/words.bin"));
    put({{"lists/noduplicates_old.txt", "a\tb\n"}});
    for (const std::string& name : names) put({{"lists/" + name + ".txt", lesson}});
    Result result = run("cmd", {"/c", "build.bat"});
    EXPECT_EQ(0, result.status) << result.how << " " << result.out;
    EXPECT_NE(std::string::npos, result.out.find("BUILD SUCCEEDED")) << result.out;
    for (const std::string& name : names) {
      EXPECT_EQ(tableOf({{"w", "t"}, {"x", "y"}}), readFile(dir_ / "build" / name / "words.bin")) << name;
    }
    EXPECT_FALSE(fs::exists(dir_ / "build/noduplicates_old"));
    // A failing lesson stops the build: its folder holds no table, and the
    // report names it.
    fs::remove_all(dir_ / "build");
    put({{"lists/lesson (2).txt", "a\tb\r\tc\td\r"}});
    result = run("cmd", {"/c", "build.bat"});
    EXPECT_EQ(1, result.status) << result.how << " " << result.out;
    EXPECT_NE(std::string::npos, result.out.find("BUILD FAILED: lists\\lesson (2).txt")) << result.out;
    EXPECT_EQ(std::string::npos, result.out.find("BUILD SUCCEEDED")) << result.out;
    EXPECT_FALSE(fs::exists(dir_ / "build/lesson (2)/words.bin"));
    // A finding stops the gate, not the plain build.
    put({{"lists/lesson (2).txt", lesson + lesson}});
    fs::remove_all(dir_ / "build");
    result = run("cmd", {"/c", "build.bat"});
    EXPECT_EQ(std::string(script) == "bat gate" ? 1 : 0, result.status) << result.how << " " << result.out;
    // No lesson, or no lists\ at all, is a failure.
    fs::remove_all(dir_ / "lists");
    result = run("cmd", {"/c", "build.bat"});
    EXPECT_EQ(1, result.status) << result.how << " " << result.out;
    EXPECT_NE(std::string::npos, result.out.find("BUILD FAILED: no lesson in lists\\")) << result.out;
  }
  unsetenv("WINEPATH");
}

TEST_F(EndToEndTest, CommandScriptsSeeMinusOne) {
  if (!onWindows()) GTEST_SKIP() << "Windows command scripts";
  const std::string exe = windowsPath(TARVOC_WINDOWS_EXE_PATH);
  // "if errorlevel 1" means "at least 1", so it misses -1; scripts have to
  // compare with 0.
  put({{"build.bat", "@\"" + exe + "\" > nul\r\n"
                     "@echo %ERRORLEVEL%\r\n"
                     "@if errorlevel 1 echo missed\r\n"
                     "@if %ERRORLEVEL% NEQ 0 echo failed\r\n"}});
  const Result result = run("cmd", {"/c", "build.bat"});
  EXPECT_EQ("-1\r\nfailed\r\n", result.out);
}

// The slips that would compile a table from its own bytes, or replace the
// list with its cleaned copy, are refused before anything is written.
TEST_F(EndToEndTest, ListThatIsAnOutputIsRefused) {
  const std::string table = tableOf({{"cat", "chat"}});
  const std::string refusal = "error: word list is the output file - ";
  const std::vector<Case> cases = {
      {"the table itself", {"words.bin"}, {{"words.bin", table}}, refusal + "words.bin\n", 255,
       {{"words.bin", table}}},
      {"the table under another name", {"./words.bin"}, {{"words.bin", table}},
       refusal + "./words.bin\n", 255, {{"words.bin", table}}},
      {"a link to the table", {"l.txt"}, {{"words.bin", table}, {"l.txt", kLink + "words.bin"}},
       refusal + "l.txt\n", 255, {{"words.bin", table}, {"l.txt", kLink + "words.bin"}}},
      {"the table a link to the list", {"l.txt"},
       {{"l.txt", kTypicalList}, {"words.bin", kLink + "l.txt"}}, refusal + "l.txt\n", 255,
       {{"l.txt", kTypicalList}, {"words.bin", kLink + "l.txt"}}},
      {"the cleaned list a link to the list", {"l.txt"},
       {{"l.txt", kTypicalList}, {"noduplicates_l.txt", kLink + "l.txt"}}, refusal + "l.txt\n",
       255, {{"l.txt", kTypicalList}, {"noduplicates_l.txt", kLink + "l.txt"}}},
  };
  runCases(cases);
}

// What tarvoc refuses, and, where a list has several faults, the one it
// names: the most telling comes first. Every refusal leaves every file.
TEST_F(EndToEndTest, RefusalsComeInTheirOrder) {
  std::vector<std::pair<std::string, std::string>> many;
  for (int i = 0; i < 40; ++i) many.push_back({"word" + std::to_string(i), "translation"});
  const std::string table = tableOf(many);
  std::string utf16;
  for (const char c : std::string("a\tb\n")) utf16 += std::string{c, '\0'};
  const std::string bom16 = "\xff\xfe" + utf16;
  const std::string crInside = "a\tb\nle chien\tthe dog\rla maison\tthe house\nc\td\n";
  static const struct {
    const char* name;
    std::string list;
    std::string refusal;
  } cases[] = {
      {"a table cut short in its strings", table.substr(0, 300), "is a word table"},
      {"a table cut short in its index", table.substr(0, 60), "is a word table"},
      {"a NUL", std::string("a\tb\nc\0\td\n", 10), "is not text"},
      {"a NUL after an end mark", std::string("a\tb\n\x1a\0", 6), "is not text"},
      {"a NUL far after an end mark", "a\tb\n\x1a" + std::string(100000, 'x') + std::string(1, '\0'), "is not text"},
      {"a gzip file", std::string("\x1f\x8b\x08\0\0\0\0\0\0\x03\x4b\x2c\xe1\x4a", 14), "is not text"},
      {"a CR inside line 2", crInside, "has a CR inside line 2"},
      {"a CR inside line 3, counting blank lines", "a\tb\n\nc\r \td\re\nf\tg\ny\tz\n", "has a CR inside line 3"},
      // Each pair of faults, the first of the two named.
      {"a table with a NUL", tableOf({{"a", "b"}, {"c", "d"}}).substr(0, 12), "is a word table"},
      {"UTF-16 with a byte order mark and NULs", bom16, "is UTF-16 text"},
      {"UTF-16 without one, NULs", utf16, "is UTF-16 text"},
      // UTF-16 is judged on the first line alone: NULs later are no text.
      {"NULs beside TABs past the first line", std::string("ab\tcd\n\t\0\t\0\n", 10), "is not text"},
      {"a NUL and a lone CR", std::string("abc\tdef\nx\ry\0z\n", 15), "is not text"},
      {"CR line ends and text after an end mark", "a\tb\rc\td\r\x1ax", "has CR line ends"},
      {"a CR inside and text after an end mark", crInside + "\x1a" "x", "has a CR inside line 2"},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    const Files before = {{"l.txt", c.list}, {"words.bin", "old"}, {"noduplicates_l.txt", "old list"}};
    put(before);
    const Result result = tarvoc({"l.txt"});
    EXPECT_EQ(text("error: word list " + c.refusal + " - l.txt\n"), result.out) << c.name << ": " << result.how;
    EXPECT_EQ(255, result.status) << c.name;
    EXPECT_EQ(before, files()) << c.name;
  }
}

// Lessons saved with a byte order mark and joined, by copy /b or cat: each
// one's mark is skipped, so a repeat across them is found and no word
// carries it into the table.
TEST_F(EndToEndTest, JoinedListsWithByteOrderMarks) {
  const std::string bom = "\xef\xbb\xbf";
  const std::string joined = bom + "abandon\tabandonner\r\n" + bom + "abandon\tabandonner\r\nx\ty\r\n";
  runCases({
      {"two lessons joined", {"l.txt"}, {{"l.txt", joined}},
       "total 3 words in file l.txt\nwarning: duplicate string - abandon\n", 0,
       {{"l.txt", joined},
        {"noduplicates_l.txt", text("abandon\t\t\tabandonner\nx\t\t\ty\n")},
        {"words.bin", tableOf({{"abandon", "abandonner"}, {"x", "y"}})}}},
      // A second mark is text: the cleaned list keeps it, behind one more.
      {"two marks on a line", {"l.txt"}, {{"l.txt", "a\tb\n" + bom + bom + "c\td\na\tb\n"}},
       "total 3 words in file l.txt\nwarning: duplicate string - a\n", 0,
       {{"l.txt", "a\tb\n" + bom + bom + "c\td\na\tb\n"},
        {"noduplicates_l.txt", text("a\t\t\tb\n" + bom + bom + "c\t\t\td\n")},
        {"words.bin", tableOf({{"a", "b"}, {bom + "c", "d"}})}}},
  });
  put({{"l.txt", joined}});
  const Result checked = check({"l.txt"});
  EXPECT_EQ(text("l.txt:2: warning: repeats line 1, dropped\n"
                 "l.txt: 3 entries, 1 repeat dropped, 0 words with more than one translation, "
                 "words.bin 29 bytes (1% of 65535)\n"),
            checked.out);
}

// The cleaned list is written in pieces of 64 KiB; a mark goes only where
// reading needs one, whatever line starts a piece: at the very start for
// first bytes that read as no text, before a word that starts with a mark,
// and nowhere else. The cleaned list compiles back to the same table.
TEST_F(EndToEndTest, CleanedListMarksOnlyWhereReadingNeedsThem) {
  const std::string mark = "\xef\xbb\xbf";
  // Cleaned lines of 11 bytes: the 5,959th starts the second piece.
  const auto list = [](const std::string& first, const std::string& atPiece) {
    std::string text = first + "\tt\n";
    for (int i = 1; i < 6000; ++i) {
      char word[8];
      std::snprintf(word, sizeof word, "w%05d", i);
      text += (i == 5958 ? atPiece : std::string(word)) + "\tt\n";
    }
    return text + first + "\tt\n";  // a repeat, so that a cleaned list is written
  };
  static const struct {
    const char* name;
    std::string first;
    std::string atPiece;  // as in the list
    std::size_t marks;
    bool markFirst;
  } cases[] = {
      {"UTF-16's mark at a piece", "w00000", "\xff\xfe" "x", 0, false},
      {"a word that starts with a mark, at a piece", "w00000", mark + mark + "y", 2, false},
      // Behind a blank line in the list, first in the cleaned list.
      {"UTF-16's mark first", "\n\xff\xfe" "z", "w05958", 1, true},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    put({{"a/l.txt", list(c.first, c.atPiece)}});
    const Result compiled = tarvoc({"a/l.txt"});
    ASSERT_EQ(0, compiled.status) << c.name << ": " << compiled.out.substr(0, 300);
    const std::string cleaned = readFile(dir_ / "a/noduplicates_l.txt");
    ASSERT_GT(cleaned.size(), 65536u) << c.name;
    std::size_t marks = 0;
    for (std::size_t at = cleaned.find(mark); at != std::string::npos; at = cleaned.find(mark, at + 1)) ++marks;
    EXPECT_EQ(c.marks, marks) << c.name;
    EXPECT_EQ(c.markFirst, cleaned.compare(0, 3, mark) == 0) << c.name;
    // Compiled back, the same table.
    const std::string table = readFile(dir_ / "words.bin");
    put({{"b/l.txt", cleaned}});
    fs::remove(dir_ / "words.bin");
    ASSERT_EQ(0, tarvoc({"b/l.txt"}).status) << c.name;
    EXPECT_EQ(table, readFile(dir_ / "words.bin")) << c.name;
  }
}

// Files that are no text at all, as LibreOffice, gzip and a compiler write
// them (tests/refused/make.sh), refused before they can become a table;
// the checker names the workbooks and says what reads them.
TEST_F(EndToEndTest, FilesThatAreNotText) {
  static const struct {
    const char* name;
    const char* checkerAdds;
  } cases[] = {
      {"lesson.ods", "  it is a workbook: tarvoc-import lesson.ods lesson.txt writes its first sheet as a list\n"},
      {"lesson.xlsx", "  it is a workbook: tarvoc-import lesson.xlsx lesson.txt writes its first sheet as a list\n"},
      // Its first bytes read as UTF-16, which the workbook's signature overrules.
      {"lo-excel-97.xls", "  it is an Excel 97-2003 workbook: save it as .xlsx, which tarvoc-import reads\n"},
      {"lesson.pdf", ""},
      {"lesson.txt.gz", ""}};
  for (const auto& c : cases) {
    const fs::path refused = fs::path(TARVOC_REFUSED_DIR) / c.name;
    const std::string bytes =
        readFile(fs::exists(refused) ? refused : fs::path(TARVOC_EXPORTS_DIR) / "workbooks" / c.name);
    ASSERT_FALSE(bytes.empty()) << c.name;
    put({{c.name, bytes}, {"words.bin", "old"}});
    const std::string refusal = std::string("error: word list is not text - ") + c.name + "\n";
    const Result compiled = tarvoc({c.name});
    EXPECT_EQ(text(refusal), compiled.out) << c.name << ": " << compiled.how;
    EXPECT_EQ(255, compiled.status) << c.name;
    const Result checked = check({c.name});
    EXPECT_EQ(text(refusal + c.checkerAdds), checked.out) << c.name << ": " << checked.how;
    EXPECT_EQ(255, checked.status) << c.name;
    EXPECT_EQ((Files{{c.name, bytes}, {"words.bin", "old"}}), files()) << c.name;
    fs::remove(dir_ / c.name);
  }
  // A program, this platform's own.
  const std::string program = readFile(onWindows() ? TARVOC_WINDOWS_EXE_PATH : TARVOC_EXE_PATH);
  put({{"tarvoc.exe", program}});
  const Result compiled = tarvoc({"tarvoc.exe"});
  EXPECT_EQ(text("error: word list is not text - tarvoc.exe\n"), compiled.out) << compiled.how;
  EXPECT_EQ(255, compiled.status);
}

// A list read from a pipe has no folder of lists beside it: its repeats
// are dropped from the table, but no cleaned list is made.
TEST_F(EndToEndTest, NoCleanedListBesideAPipe) {
  if (onWindows()) GTEST_SKIP() << "a FIFO";
  ASSERT_EQ(0, mkfifo((dir_ / "l.fifo").c_str(), 0644));
  const Result result = run("bash", {"-c", "printf 'a\\tb\\na\\tb\\n' > l.fifo & exec \"$0\" l.fifo", TARVOC_EXE_PATH});
  EXPECT_EQ("total 2 words in file l.fifo\nwarning: duplicate string - a\n"
            "error: can't write file - noduplicates_l.fifo (the list is not a regular file)\n",
            result.out) << result.how;
  EXPECT_EQ(255, result.status);
  EXPECT_EQ(tableOf({{"a", "b"}}), readFile(dir_ / "words.bin"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "noduplicates_l.fifo")));
}

// Lines that end in CR alone would be one entry: such a list is refused,
// by tarvoc-check too; a single line that ends in CR is a list like any.
TEST_F(EndToEndTest, CrLineEnds) {
  std::string mac = readFile(TARVOC_EXAMPLE_PATH);
  for (char& c : mac) {
    if (c == '\n') c = '\r';
  }
  const std::vector<Case> cases = {
      {"the example with CR line ends", {"mac.txt"},
       {{"mac.txt", mac}, {"words.bin", "old"}},
       "error: word list has CR line ends - mac.txt\n", 255,
       {{"mac.txt", mac}, {"words.bin", "old"}}},
      {"one line ending in CR", {"l.txt"}, {{"l.txt", "cat\tchat\r"}},
       "total 1 words in file l.txt\n", 0,
       {{"l.txt", "cat\tchat\r"}, {"words.bin", tableOf({{"cat", "chat"}})}}},
  };
  runCases(cases);
  put({{"mac.txt", mac}});
  const Result checked = check({"mac.txt"});
  EXPECT_EQ(text("error: word list has CR line ends - mac.txt\n"), checked.out) << checked.how;
  EXPECT_EQ(255, checked.status);
}

TEST_F(EndToEndTest, OneEntryTooLargeForAnyTable) {
  const std::string list = "big\t" + std::string(69996, 't') + "\n";
  put({{"l.txt", list}});
  const Result checked = check({"l.txt"});
  EXPECT_EQ(text("l.txt:1: error: this entry alone needs 70006 bytes, limit 65535\n"
                 "l.txt: 1 entry, 0 repeats dropped, 0 words with more than one translation, "
                 "words.bin 70006 bytes (107% of 65535)\n"),
            checked.out);
  EXPECT_EQ(1, checked.status);
  const Result compiled = tarvoc({"l.txt"});
  EXPECT_EQ(text("total 1 words in file l.txt\n"
                 "error: word table too large - 70006 bytes, limit 65535\n"
                 "  tarvoc-check l.txt names the lines to split it at\n"),
            compiled.out);
  EXPECT_EQ(255, compiled.status);
}


// An output that is a device or a FIFO, directly or through a link, is
// written into and stays what it is; a socket is refused. Only nodes the
// test makes in its own directory.
TEST_F(EndToEndTest, OutputsThatAreNotRegularFiles) {
  if (onWindows()) GTEST_SKIP() << "POSIX nodes";
  const std::string repeats = "cat\tchat\ncat\tchat\n";
  const std::string table = tableOf({{"cat", "chat"}});
  const auto refused = [](const std::string& reason) {
    return text("total 2 words in file l.txt\nwarning: duplicate string - cat\n"
                "error: can't write file - words.bin (" + reason + ")\n");
  };
  const auto isDevice = [this](const char* name) {
    struct stat st;
    return stat((dir_ / name).c_str(), &st) == 0 && S_ISCHR(st.st_mode);
  };
  put({{"l.txt", repeats}});
  if (makeDevice((dir_ / "words.bin").string(), 3)) {
    // A null device as the table, and one as the cleaned list, the second
    // through a link.
    fs::create_directory(dir_ / "dev");
    ASSERT_TRUE(makeDevice((dir_ / "dev/null").string(), 3));
    fs::create_symlink("dev/null", dir_ / "noduplicates_l.txt");
    Result result = tarvoc({"l.txt"});
    EXPECT_EQ(text("total 2 words in file l.txt\nwarning: duplicate string - cat\n"), result.out)
        << result.how;
    EXPECT_EQ(0, result.status);
    EXPECT_TRUE(isDevice("words.bin"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "noduplicates_l.txt"));
    EXPECT_TRUE(isDevice("dev/null"));
    // A full device takes nothing.
    fs::remove(dir_ / "words.bin");
    ASSERT_TRUE(makeDevice((dir_ / "words.bin").string(), 7));
    result = tarvoc({"l.txt"});
    EXPECT_EQ(refused("disk full"), result.out) << result.how;
    EXPECT_EQ(255, result.status);
    EXPECT_TRUE(isDevice("words.bin"));
    fs::remove(dir_ / "words.bin");
    // Nodes whose driver is absent (majors 240 and up are for local use, so
    // nothing answers there): opening them fails with ENXIO, the run says
    // so, and the node stays.
    for (const mode_t kind : {S_IFCHR, S_IFBLK}) {
      ASSERT_EQ(0, mknod((dir_ / "words.bin").c_str(), kind | 0666, makedev(240, 0)));
      result = tarvoc({"l.txt"});
      EXPECT_EQ(refused("no such device or address"), result.out) << result.how;
      EXPECT_EQ(255, result.status) << result.how;
      struct stat st;
      ASSERT_EQ(0, lstat((dir_ / "words.bin").c_str(), &st));
      EXPECT_EQ(kind, st.st_mode & S_IFMT);
      fs::remove(dir_ / "words.bin");
    }
    fs::remove(dir_ / "noduplicates_l.txt");
  } else {
    std::cout << "[  SKIPPED ] devices: cannot make a device node (needs root)\n";
  }

  // A FIFO that a reader holds gets the table.
  ASSERT_EQ(0, mkfifo((dir_ / "words.bin").c_str(), 0644));
  std::string got;
  std::thread reader([&] { got = readFile(dir_ / "words.bin"); });
  Result result = tarvoc({"l.txt"});
  reader.join();
  EXPECT_EQ(0, result.status) << result.how;
  EXPECT_EQ(table, got);
  EXPECT_TRUE(fs::is_fifo(dir_ / "words.bin"));
  fs::remove(dir_ / "words.bin");

  // A socket is refused, and stays.
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (dir_ / "words.bin").string();
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  ASSERT_EQ(0, bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address));
  result = tarvoc({"l.txt"});
  EXPECT_EQ(refused("no such device or address"), result.out) << result.how;
  EXPECT_EQ(255, result.status);
  EXPECT_TRUE(fs::is_socket(dir_ / "words.bin"));
  close(sock);
}

// Lines that end in CR alone with one LF at the end are still CR line ends;
// a stray CR in one entry of many is a CR inside a line.
TEST_F(EndToEndTest, CrLineEndsWithAnLfAtTheEnd) {
  const std::string mac = "a\tb\rc\td\re\tf\r\n";
  const std::string stray = "a\tb\nc\rd\te\nf\tg\n";
  runCases({
      {"CR line ends and a last LF", {"l.txt"}, {{"l.txt", mac}},
       "error: word list has CR line ends - l.txt\n", 255, {{"l.txt", mac}}},
      {"a stray CR", {"l.txt"}, {{"l.txt", stray}}, "error: word list has a CR inside line 2 - l.txt\n", 255,
       {{"l.txt", stray}}},
  });
  put({{"l.txt", mac}});
  const Result checked = check({"l.txt"});
  EXPECT_EQ(text("error: word list has CR line ends - l.txt\n"), checked.out) << checked.how;
  EXPECT_EQ(255, checked.status);
}


// An existing output that the run may not write is refused and kept, as
// opening it for writing would refuse it: on Windows its read-only
// attribute, on POSIX its mode, unless the user is root.
TEST_F(EndToEndTest, ProtectedOutputsAreRefused) {
  const std::string earlier = "earlier";
  const Files before = {{"l.txt", kTypicalList}, {"words.bin", earlier}, {"noduplicates_l.txt", earlier}};
  const std::string report = "total 3 words in file l.txt\nwarning: duplicate string - cat\n";
  put(before);
  fs::permissions(dir_ / "words.bin", fs::perms(0444));
  fs::permissions(dir_ / "noduplicates_l.txt", fs::perms(0444));
  if (onWindows()) {
    // wine shows a file without write bits as read-only.
    const Result result = tarvoc({"l.txt"});
    EXPECT_EQ(text(report + "error: can't write file - noduplicates_l.txt (read-only)\n"
                            "error: can't write file - words.bin (read-only)\n"),
              result.out);
    EXPECT_EQ(255, result.status);
    EXPECT_EQ(before, files());
    return;
  }
  if (geteuid() == 0) {
    // Root may write a 0444 file, so the run replaces it, mode and all.
    const Result result = tarvoc({"l.txt"});
    EXPECT_EQ(report, result.out);
    EXPECT_EQ(0, result.status);
    EXPECT_EQ(tableOf({{"cat", "chat"}, {"dog", "chien"}}), readFile(dir_ / "words.bin"));
    EXPECT_EQ(fs::perms(0444), fs::status(dir_ / "words.bin").permissions() & fs::perms::mask);
    put(before);
    fs::permissions(dir_ / "words.bin", fs::perms(0444));
    fs::permissions(dir_ / "noduplicates_l.txt", fs::perms(0444));
  }
  // As a user who may not write them, in a directory of that user's.
  const auto asUser = [this](const std::vector<std::string>& args) {
    if (geteuid() != 0) return tarvoc(args);
    for (const auto& e : fs::recursive_directory_iterator(dir_)) {
      EXPECT_EQ(0, lchown(e.path().c_str(), 65534, 65534));
    }
    EXPECT_EQ(0, chown(dir_.c_str(), 65534, 65534));
    std::vector<std::string> all = {"--reuid=65534", "--regid=65534", "--clear-groups", TARVOC_EXE_PATH};
    all.insert(all.end(), args.begin(), args.end());
    return run("setpriv", all);
  };
  Result result = asUser({"l.txt"});
  EXPECT_EQ(report + "error: can't write file - noduplicates_l.txt (permission denied)\n"
                     "error: can't write file - words.bin (permission denied)\n",
            result.out) << result.how;
  EXPECT_EQ(255, result.status);
  EXPECT_EQ(before, files());
  // A directory that may not be written takes no new output.
  fs::remove(dir_ / "words.bin");
  fs::remove(dir_ / "noduplicates_l.txt");
  fs::permissions(dir_, fs::perms(0555));
  result = asUser({"l.txt"});
  fs::permissions(dir_, fs::perms(0755));
  EXPECT_EQ(report + "error: can't write file - noduplicates_l.txt (permission denied)\n"
                     "error: can't write file - words.bin (permission denied)\n",
            result.out) << result.how;
  EXPECT_EQ(255, result.status);
  EXPECT_EQ((Files{{"l.txt", kTypicalList}}), files());
}

// In a console the report's UTF-8 shows as UTF-8, and the console's code
// page is back as it was once the run ends. wine gives a program a console
// on a terminal, here the one script(1) makes.
TEST_F(EndToEndTest, ConsoleShowsUtf8) {
  if (!onWindows()) GTEST_SKIP() << "Windows consoles";
  const std::string name = "caf\xc3\xa9.txt";
  put({{name, "a\tb\n"}});
  const std::string exe = windowsPath(TARVOC_WINDOWS_EXE_PATH);
  Result result = consoleRun("cmd /c 'chcp & " + exe + " " + name + " & chcp'");
  EXPECT_EQ(0, result.status) << result.how;
  // UTF-8 shown through code page 437 would be "caf\u251c\u2310.txt".
  EXPECT_NE(std::string::npos, result.out.find("total 1 words in file " + name)) << result.out;
  const std::size_t first = result.out.find("Active code page: ");
  const std::size_t last = result.out.rfind("Active code page: ");
  ASSERT_NE(std::string::npos, first) << result.out;
  ASSERT_NE(first, last) << result.out;
  EXPECT_EQ(result.out.substr(first, 21), result.out.substr(last, 21));
  // Either stream a console is enough: standard error to a file, and
  // standard output to a file (tarvoc-dump's errors are on standard error).
  result = consoleRun("cmd /c '" + exe + " " + name + " 2>err.txt'");
  EXPECT_NE(std::string::npos, result.out.find("total 1 words in file " + name)) << result.out;
  result = consoleRun("cmd /c '" + windowsPath(TARVOC_WINDOWS_DUMP_EXE_PATH) + " " + name + " >out.txt'");
  EXPECT_NE(std::string::npos, result.out.find("tarvoc-dump: " + name + ": corrupt word table")) << result.out;
}

// Each program puts the console's code page back after every run, failed
// ones too, as a program that starts it sees (cmd's chcp under wine shows
// 437 afterwards either way).
TEST_F(EndToEndTest, ConsoleCodePageComesBack) {
  if (!onWindows()) GTEST_SKIP() << "Windows consoles";
  put({{"l.txt", "a\tb\na\tb\n"}, {"t.bin", tableOf({{"a", "b"}})}});
  // In single quotes for the shell that script runs.
  const auto quoted = [](const std::string& path) { return "'" + windowsPath(path) + "'"; };
  const std::string probe = quoted(TARVOC_WINDOWS_CONSOLE_PROBE_PATH) + " 850 ";
  const std::string tarvocExe = quoted(TARVOC_WINDOWS_EXE_PATH);
  const std::string checkExe = quoted(TARVOC_WINDOWS_CHECK_EXE_PATH);
  const std::string dumpExe = quoted(TARVOC_WINDOWS_DUMP_EXE_PATH);
  for (const std::string& run : {tarvocExe + " l.txt", tarvocExe, tarvocExe + " missing.txt", checkExe + " l.txt",
                                 checkExe + " --help", dumpExe + " t.bin", dumpExe + " l.txt", dumpExe}) {
    const Result result = consoleRun(probe + run);
    EXPECT_NE(std::string::npos, result.out.find("before=850;after=850")) << run << ": " << result.out;
  }
}

// On Windows a replaced output keeps its hidden and system attributes.
TEST_F(EndToEndTest, ReplacingKeepsHiddenAndSystem) {
  if (!onWindows()) GTEST_SKIP() << "Windows attributes";
  put({{"l.txt", "a\tb\n"}, {"words.bin", "old"}});
  // One attribute a call: wine's attrib takes only the last of several.
  Result result = run("cmd", {"/c", "attrib +h words.bin"});
  ASSERT_EQ(0, result.status) << result.how;
  result = run("cmd", {"/c", "attrib +s words.bin"});
  ASSERT_EQ(0, result.status) << result.how;
  result = tarvoc({"l.txt"});
  EXPECT_EQ(0, result.status) << result.how << " " << result.out;
  EXPECT_EQ(tableOf({{"a", "b"}}), readFile(dir_ / "words.bin"));
  result = run("cmd", {"/c", "attrib words.bin"});
  const std::string flags = result.out.substr(0, result.out.find("Z:"));
  EXPECT_NE(std::string::npos, flags.find('H')) << result.out;
  EXPECT_NE(std::string::npos, flags.find('S')) << result.out;
}

// Replacing a file that another process holds open waits for it a while:
// half a second is waited out, three seconds are not, and then the old
// table stays. Then four runs at once in one directory, as parallel build
// steps run.
TEST_F(EndToEndTest, ReplacingABusyFile) {
  if (!onWindows()) GTEST_SKIP() << "POSIX replaces a file that is open";
  const std::string table = tableOf({{"cat", "chat"}, {"dog", "chien"}});
  for (const int ms : {500, 3000}) {
    put({{"l.txt", kTypicalList}, {"words.bin", "old"}});
    fs::remove(dir_ / "words.bin.held");
    const pid_t holder = fork();
    if (holder == 0) {
      if (chdir(dir_.c_str()) != 0) _exit(120);
      personality(ADDR_NO_RANDOMIZE);
      setenv("WINEPREFIX", TARVOC_WINEPREFIX_PATH, 1);
      setenv("WINEDEBUG", "-all", 1);
      execl(TARVOC_WINE_PATH, TARVOC_WINE_PATH, TARVOC_WINDOWS_HOLD_OPEN_PATH, "words.bin",
            std::to_string(ms).c_str(), static_cast<char*>(nullptr));
      _exit(121);
    }
    for (int wait = 0; wait < 3000 && !fs::exists(dir_ / "words.bin.held"); ++wait) usleep(10000);
    ASSERT_TRUE(fs::exists(dir_ / "words.bin.held")) << "the holder never held words.bin";
    const Result result = tarvoc({"l.txt"});
    int status = 0;
    waitpid(holder, &status, 0);
    fs::remove(dir_ / "words.bin.held");
    if (ms == 500) {
      EXPECT_EQ(0, result.status) << result.how << " " << result.out;
      EXPECT_EQ(table, readFile(dir_ / "words.bin"));
    } else {
      EXPECT_EQ(text("total 3 words in file l.txt\nwarning: duplicate string - cat\n"
                     "error: can't write file - words.bin (in use by another program)\n"),
                result.out);
      EXPECT_EQ(255, result.status);
      EXPECT_EQ("old", readFile(dir_ / "words.bin"));
    }
  }
  const std::string other = "cow\tvache\ncow\tvache\n";
  for (int round = 0; round < 30; ++round) {
    put({{"l.txt", kTypicalList}, {"m.txt", other}});
    std::vector<std::thread> runs;
    std::atomic<int> failed{0};
    for (int k = 0; k < 4; ++k) {
      runs.emplace_back([&, k] {
        if (tarvoc({k % 2 == 0 || round % 2 == 0 ? "l.txt" : "m.txt"}).status != 0) ++failed;
      });
    }
    for (std::thread& run : runs) run.join();
    EXPECT_EQ(0, failed.load()) << "round " << round;
    const std::string got = readFile(dir_ / "words.bin");
    EXPECT_TRUE(got == table || got == tableOf({{"cow", "vache"}})) << "round " << round;
    EXPECT_EQ(text("cat\t\t\tchat\ndog\t\t\tchien\n"), readFile(dir_ / "noduplicates_l.txt"))
        << "round " << round;
    if (round % 2 == 1) {
      EXPECT_EQ(text("cow\t\t\tvache\n"), readFile(dir_ / "noduplicates_m.txt")) << "round " << round;
    }
  }
}


// Lists held open by another program, and devices, named as what they are
// by the programs that give reasons; tarvoc's own message stays as it was.
TEST_F(EndToEndTest, ListsInUseAndDevices) {
  if (!onWindows()) GTEST_SKIP() << "Windows' sharing modes and devices";
  put({{"l.txt", "a\tb\n"}, {"w.bin", tableOf({{"a", "b"}})}});
  // hold_open.exe on `path` in `mode` for four seconds, once it writes
  // `marker`; -1 when it never does.
  const auto holdOpen = [this](const char* path, const char* mode, const fs::path& marker) {
    const pid_t holder = fork();
    if (holder == 0) {
      if (chdir(dir_.c_str()) != 0) _exit(120);
      personality(ADDR_NO_RANDOMIZE);
      setenv("WINEPREFIX", TARVOC_WINEPREFIX_PATH, 1);
      setenv("WINEDEBUG", "-all", 1);
      execl(TARVOC_WINE_PATH, TARVOC_WINE_PATH, TARVOC_WINDOWS_HOLD_OPEN_PATH, path, "4000", mode,
            static_cast<char*>(nullptr));
      _exit(121);
    }
    for (int wait = 0; wait < 3000 && !fs::exists(marker); ++wait) usleep(10000);
    return fs::exists(marker) ? holder : -1;
  };
  for (const char* held : {"l.txt", "w.bin"}) {
    const fs::path marker = dir_ / (std::string(held) + ".held");
    const pid_t holder = holdOpen(held, "alone", marker);
    ASSERT_NE(-1, holder) << "the holder never held " << held;
    if (std::string(held) == "l.txt") {
      EXPECT_EQ(text("  can't open file: l.txt (in use by another program)\n"), check({"l.txt"}).out);
      EXPECT_EQ(text("  can't open file: l.txt\n"), tarvoc({"l.txt"}).out);
    } else {
      EXPECT_EQ(text("tarvoc-dump: w.bin: can't open file (in use by another program)\n"), dump({"w.bin"}).err);
    }
    int status = 0;
    waitpid(holder, &status, 0);
    fs::remove(marker);
  }
  // A named pipe, with its server waiting, is a device too.
  const char* const pipe = "\\\\.\\pipe\\tarvoc-test-list";
  const pid_t server = holdOpen(pipe, "pipe", dir_ / "pipe.held");
  ASSERT_NE(-1, server) << "the pipe was never made";
  const Result piped = check({pipe});
  EXPECT_EQ(text(std::string("  can't open file: ") + pipe + " (is a device)\n"), piped.out) << piped.how;
  EXPECT_EQ(text(std::string("tarvoc-dump: ") + pipe + ": can't open file (is a device)\n"), dump({pipe}).err);
  int served = 0;
  waitpid(server, &served, 0);
  for (const char* device : {"NUL", "CON"}) {
    const Result checked = check({device});
    EXPECT_EQ(text(std::string("  can't open file: ") + device + " (is a device)\n"), checked.out) << checked.how;
    EXPECT_EQ(255, checked.status);
    const Result dumped = dump({device});
    EXPECT_EQ(text(std::string("tarvoc-dump: ") + device + ": can't open file (is a device)\n"), dumped.err);
    EXPECT_EQ(255, dumped.status);
  }
}

// Paths past the old limit of 260 characters, where Windows allows them:
// the list, its cleaned list and the temporary files beside it.
TEST_F(EndToEndTest, LongPaths) {
  const std::string folder = std::string(120, 'd') + "/" + std::string(120, 'e');
  const std::string list = folder + "/" + std::string(50, 'l') + ".txt";
  ASSERT_GE((dir_ / list).string().size(), 300u);
  put({{list, kTypicalList}});
  const std::string arg = onWindows() ? [&] {
    std::string a = list;
    for (char& c : a) c = c == '/' ? '\\' : c;
    return a;
  }() : list;
  const Result result = tarvoc({arg});
  EXPECT_EQ(text("total 3 words in file " + arg + "\nwarning: duplicate string - cat\n"), result.out) << result.how;
  EXPECT_EQ(0, result.status);
  EXPECT_EQ(tableOf({{"cat", "chat"}, {"dog", "chien"}}), readFile(dir_ / "words.bin"));
  EXPECT_EQ(text("cat\t\t\tchat\ndog\t\t\tchien\n"),
            readFile(dir_ / folder / ("noduplicates_" + std::string(50, 'l') + ".txt")));
  const Result checked = check({arg});
  EXPECT_EQ(text(arg + ":4: warning: repeats line 1, dropped\n" + arg +
                 ": 3 entries, 1 repeat dropped, 0 words with more than one translation, words.bin 25 bytes (1% of "
                 "65535)\n"),
            checked.out) << checked.how;
  EXPECT_EQ(0, checked.status);
}

// tarvoc-check and tarvoc-dump answer --help and --version; anything else,
// and every argument of tarvoc, is a file's name.
TEST_F(EndToEndTest, HelpAndVersion) {
  const std::string manual = onWindows() ? "The manual: tarvoc-check.html, beside the program.\n"
                                         : "The manual: man tarvoc-check\n";
  Result result = check({"--help"});
  EXPECT_EQ(text("Usage: tarvoc-check [--strict] <words.txt>\n"
                 "Finds every problem in a vocabulary word list, with the line it is on.\n"
                 "Exits with 1 for errors, and with --strict for warnings too.\n" + manual),
            result.out);
  EXPECT_EQ(0, result.status);
  result = check({"--version"});
  EXPECT_EQ(text("tarvoc-check 1.1\n"), result.out);
  EXPECT_EQ(0, result.status);
  result = dump({"--version"});
  EXPECT_EQ(text("tarvoc-dump 1.1\n"), result.out);
  EXPECT_EQ(0, result.status);
  result = dump({"--help"});
  EXPECT_EQ(0, result.status);
  EXPECT_EQ(0u, result.out.find(text("Usage: tarvoc-dump <words.bin>\n")));
  result = check({"--helpme"});
  EXPECT_EQ(text("  can't open file: --helpme (no such file)\n"), result.out);
  EXPECT_EQ(255, result.status);
  put({{"--help", "a\tb\n"}});
  result = check({"./--help"});
  EXPECT_EQ(text("./--help: 1 entry, 0 repeats dropped, 0 words with more than one translation, "
                 "words.bin 9 bytes (1% of 65535)\n"),
            result.out);
  result = tarvoc({"--help"});
  EXPECT_EQ(text("total 1 words in file --help\n"), result.out);
  EXPECT_EQ(0, result.status);
}

// "/?" asks a Windows command for its usage, and no file there has that
// name: tarvoc answers as to a wrong argument count, the others as to
// --help, each naming its manual. Elsewhere it is a file's name.
TEST_F(EndToEndTest, SlashQuestionMark) {
  Result result = tarvoc({"/?"});
  EXPECT_EQ(text(onWindows() ? kUsage + "The manual: tarvoc.html, beside the program.\n" : "  can't open file: /?\n"),
            result.out);
  EXPECT_EQ(255, result.status);
  static const struct {
    bool checker;
    const char* name;
    const char* usage;
    const char* missing;  // elsewhere, where "/?" is a file's name
  } others[] = {
      {true, "tarvoc-check", "tarvoc-check [--strict] <words.txt>", "  can't open file: /? (no such file)\n"},
      {false, "tarvoc-dump", "tarvoc-dump <words.bin>", "tarvoc-dump: /?: can't open file (no such file)\n"},
  };
  for (const auto& o : others) {
    result = o.checker ? check({"/?"}) : dump({"/?"});
    if (onWindows()) {
      EXPECT_EQ(0u, result.out.find(text(std::string("Usage: ") + o.usage + "\n"))) << result.out;
      EXPECT_NE(std::string::npos, result.out.find(text(std::string("The manual: ") + o.name + ".html, beside the program.\n")));
      EXPECT_EQ(0, result.status) << o.name;
    } else {
      EXPECT_EQ(o.missing, o.checker ? result.out : result.err);
      EXPECT_EQ(255, result.status) << o.name;
    }
  }
}

}  // namespace
