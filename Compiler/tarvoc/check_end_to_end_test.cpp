// tarvoc-check run as a user runs it: its findings and exit status, on
// lists made for it and on real programs' exports, against tarvoc's own
// verdicts.
#include "end_to_end.h"

namespace {

TEST_F(EndToEndTest, CheckerFindings) {
  const std::string usage = "Usage:\n  tarvoc-check [--strict] <words.txt>\n";
  const std::string crlf = "a\tb\r\n\r\nc d\r\na\tx\r\n";
  const std::string ctrlZ = "a\tb\n\x1a" "a\tc\n";
  const std::string utf16("\xff\xfe" "a\0", 4);
  const std::string cyrillic = "\xd1\x81\xd0\xbb\xd0\xbe\xd0\xb2\xd0\xb0\xd1\x80\xd1\x8c.txt";
  auto summary = [](const std::string& file, const std::string& numbers) {
    return file + ": " + numbers + "\n";
  };
  const std::vector<Case> cases = {
      {"no argument", {}, {}, usage, 255, {}},
      {"two arguments", {"a", "b"}, {}, usage, 255, {}},
      {"missing list", {"m.txt"}, {}, "  can't open file: m.txt (no such file)\n", 255, {}},
      {"a list in a missing directory", {"no/m.txt"}, {}, "  can't open file: no/m.txt (no such directory)\n", 255, {}},
      {"UTF-16 list", {"u.txt"}, {{"u.txt", utf16}},
       "error: word list is UTF-16 text - u.txt\n  tarvoc-import reads it and writes a list that tarvoc takes\n", 255, {{"u.txt", utf16}}},
      {"clean list", {"l.txt"}, {{"l.txt", "a\tb\n"}},
       summary("l.txt", "1 entry, 0 repeats dropped, 0 words with more than one "
                        "translation, words.bin 9 bytes (1% of 65535)"),
       0, {{"l.txt", "a\tb\n"}}},
      {"blank lines and CR LF count as lines", {"l.txt"}, {{"l.txt", crlf}},
       "l.txt:3: warning: no TAB inside this line, so all of it is the word\n"
       "l.txt:4: error: 'a' is also on line 1 with another translation\n" +
           summary("l.txt", "3 entries, 0 repeats dropped, 1 word with more than one "
                            "translation, words.bin 20 bytes (1% of 65535)"),
       1, {{"l.txt", crlf}}},
      {"text after a 0x1a end mark", {"l.txt"}, {{"l.txt", ctrlZ}},
       "l.txt:2: error: text after a 0x1A end mark: tarvoc refuses the list\n" +
           summary("l.txt", "1 entry, 0 repeats dropped, 0 words with more than one "
                            "translation, words.bin 9 bytes (1% of 65535)"),
       1, {{"l.txt", ctrlZ}}},
      {"a 0x1a end mark", {"l.txt"}, {{"l.txt", "a\tb\n\x1a\r\n"}},
       summary("l.txt", "1 entry, 0 repeats dropped, 0 words with more than one "
                        "translation, words.bin 9 bytes (1% of 65535)"),
       0, {{"l.txt", "a\tb\n\x1a\r\n"}}},
      {"UTF-16 without a byte order mark", {"u.txt"}, {{"u.txt", std::string("a\0\t\0b\0\n\0", 8)}},
       "error: word list is UTF-16 text - u.txt\n  tarvoc-import reads it and writes a list that tarvoc takes\n", 255, {{"u.txt", std::string("a\0\t\0b\0\n\0", 8)}}},
      {"a word table", {"w.bin"}, {{"w.bin", tableOf({{"a", "b"}})}},
       "error: word list is a word table - w.bin\n", 255, {{"w.bin", tableOf({{"a", "b"}})}}},
      // A gate: --strict fails on warnings too.
      {"strict, a warning", {"--strict", "l.txt"}, {{"l.txt", "a\tb\na\tb\n"}},
       "l.txt:2: warning: repeats line 1, dropped\n" +
           summary("l.txt", "2 entries, 1 repeat dropped, 0 words with more than one "
                            "translation, words.bin 9 bytes (1% of 65535)"),
       1, {{"l.txt", "a\tb\na\tb\n"}}},
      {"strict, a clean list", {"--strict", "l.txt"}, {{"l.txt", "a\tb\n"}},
       summary("l.txt", "1 entry, 0 repeats dropped, 0 words with more than one "
                        "translation, words.bin 9 bytes (1% of 65535)"),
       0, {{"l.txt", "a\tb\n"}}},
      {"strict alone", {"--strict"}, {}, usage, 255, {}},
      // --help answers only on its own: after --strict it is a list's name.
      {"strict, then --help", {"--strict", "--help"}, {}, "  can't open file: --help (no such file)\n", 255, {}},
      {"strict, then a list named --help", {"--strict", "--help"}, {{"--help", "a\tb\n"}},
       summary("--help", "1 entry, 0 repeats dropped, 0 words with more than one "
                         "translation, words.bin 9 bytes (1% of 65535)"),
       0, {{"--help", "a\tb\n"}}},
      // A missing file right under the root is a missing file, not a
      // missing directory.
      {"a missing file under the root", {"/no-such-tarvoc-list.txt"}, {},
       "  can't open file: /no-such-tarvoc-list.txt (no such file)\n", 255, {}},
      {"a CR inside a line", {"l.txt"}, {{"l.txt", "a\tb\nle chien\tthe dog\rla maison\tthe house\nc\td\n"}},
       "l.txt:2: error: a CR inside this line: tarvoc refuses the list\n" +
           summary("l.txt", "3 entries, 0 repeats dropped, 0 words with more than one "
                            "translation, words.bin 42 bytes (1% of 65535)"),
       1, {{"l.txt", "a\tb\nle chien\tthe dog\rla maison\tthe house\nc\td\n"}}},
      {"not text", {"l.txt"}, {{"l.txt", std::string("a\tb\n\0", 5)}},
       "error: word list is not text - l.txt\n", 255, {{"l.txt", std::string("a\tb\n\0", 5)}}},
      {"a name in another script", {cyrillic}, {{cyrillic, "a\tb\na\tb\n"}},
       cyrillic + ":2: warning: repeats line 1, dropped\n" +
           summary(cyrillic, "2 entries, 1 repeat dropped, 0 words with more than one "
                             "translation, words.bin 9 bytes (1% of 65535)"),
       0, {{cyrillic, "a\tb\na\tb\n"}}},
  };
  runCases(cases, true);
}

// What tarvoc and tarvoc-check decide on lists that each take one rule to
// get right.
TEST_F(EndToEndTest, CheckerAndTarvocKeepToTheirRules) {
  const auto summary = [](const std::string& numbers) {
    return "l.txt: " + numbers + " repeats dropped, 0 words with more than one translation, words.bin ";
  };
  // NULs in the first 64 KiB only, before the last block read.
  std::string nulFirst = std::string("a\tb\0\n", 5);
  while (nulFirst.size() < 3 * 65536) nulFirst += "word\ttranslation\n";
  const std::string emptyCut = tableOf({{"cat", ""}, {"dog", "chien"}, {"a", "b"}});
  const std::string cut = emptyCut.substr(0, emptyCut.size() - 3);
  std::vector<Case> checked = {
      {"NULs before the last block", {"l.txt"}, {{"l.txt", nulFirst}}, "error: word list is not text - l.txt\n", 255,
       {{"l.txt", nulFirst}}},
      {"a cut table with an empty translation", {"w.bin"}, {{"w.bin", cut}}, "error: word list is a word table - w.bin\n",
       255, {{"w.bin", cut}}},
      // 0x8E is a letter of Windows-1252, 0x8F a byte it leaves undefined.
      {"Windows-1252's \\x8e", {"l.txt"}, {{"l.txt", "caf\x8e\tcoffee\nb\tc\n"}},
       "l.txt: warning: the list is not UTF-8: the app receives its bytes as they are (read as Windows-1252 they are "
       "letters) (tarvoc-import mends this)\n" + summary("2 entries, 0") + "22 bytes (1% of 65535)\n",
       0, {{"l.txt", "caf\x8e\tcoffee\nb\tc\n"}}},
      {"no Windows-1252 \\x8f", {"l.txt"}, {{"l.txt", "caf\x8f\tcoffee\nb\tc\n"}},
       summary("2 entries, 0") + "22 bytes (1% of 65535)\n", 0, {{"l.txt", "caf\x8f\tcoffee\nb\tc\n"}}},
      {"a comma-separated list whose lines end in a TAB", {"l.txt"}, {{"l.txt", "a,b\t\nc,d\t\ne,f\t\n"}},
       "l.txt:1: error: the list is comma-separated: most lines have a ',' and no TAB, so each whole line becomes a "
       "word (tarvoc-import mends this)\n" + summary("3 entries, 0") + "22 bytes (1% of 65535)\n",
       1, {{"l.txt", "a,b\t\nc,d\t\ne,f\t\n"}}},
      // Two rows show no sheet's shape: a line without a TAB is no split row.
      {"two rows of three cells, then one", {"l.txt"}, {{"l.txt", "a\tb\tc\nd\te\tf\ng\n"}},
       "l.txt:3: warning: no translation\n" + summary("3 entries, 0") + "18 bytes (1% of 65535)\n", 0,
       {{"l.txt", "a\tb\tc\nd\te\tf\ng\n"}}},
      {"three rows of three cells, then one", {"l.txt"}, {{"l.txt", "a\tb\tc\nd\te\tf\ng\th\ti\nj\n"}},
       "l.txt:4: warning: this line has 1 cell where most have 3: a line break inside a cell?\n" +
           summary("4 entries, 0") + "23 bytes (1% of 65535)\n",
       0, {{"l.txt", "a\tb\tc\nd\te\tf\ng\th\ti\nj\n"}}},
  };
  const std::string inch = "12\" ruler,Lineal\nla maison,the house\nle chat,the cat\nle chien,the dog\n";
  const std::string widened = "word\ttranslation\tnote\nle chat\tcat\tn1\nle tab\ta\tb\t\nle chien\tdog\tn2\nla mer\tsea\tn3\n";
  const std::string columnB = "\tchat\tcat\n\tchien\tdog\npain\tbread\n\tmaison\thouse\n";
  checked.push_back({"an inch mark", {"l.txt"}, {{"l.txt", inch}},
                     "l.txt:1: error: the list is comma-separated: most lines have a ',' and no TAB, so each whole line "
                     "becomes a word (tarvoc-import mends this)\n" + summary("4 entries, 0") + "82 bytes (1% of 65535)\n",
                     1, {{"l.txt", inch}}});
  checked.push_back({"a widened row", {"l.txt"}, {{"l.txt", widened}},
                     "l.txt:1: warning: line 1 looks like column names, not an entry (tarvoc-import mends this)\n"
                     "l.txt:3: warning: this line has 4 cells where most have 3: a TAB inside a cell, or two lines "
                     "joined?\n" + summary("5 entries, 0") + "71 bytes (1% of 65535)\n",
                     0, {{"l.txt", widened}}});
  // A row that lacks only column A's TAB: one finding for one cause.
  checked.push_back({"a row not in column B", {"l.txt"}, {{"l.txt", columnB}},
                     "l.txt:3: warning: unlike most lines, this one does not start with a TAB, so its first cell becomes "
                     "the word\n" + summary("4 entries, 0") + "51 bytes (1% of 65535)\n",
                     0, {{"l.txt", columnB}}});
  runCases(checked, true);
  const std::vector<Case> compiled = {
      {"NULs before the last block", {"l.txt"}, {{"l.txt", nulFirst}}, "error: word list is not text - l.txt\n", 255,
       {{"l.txt", nulFirst}}},
      {"a cut table with an empty translation", {"w.bin"}, {{"w.bin", cut}}, "error: word list is a word table - w.bin\n",
       255, {{"w.bin", cut}}},
  };
  // Wide text without a byte order mark: UTF-32, and UTF-16 whose first
  // line is longer than the first block read.
  const auto wide = [](const std::string& text, std::size_t unit) {
    std::string out;
    for (const char c : text) {
      out += c;
      out.append(unit - 1, '\0');
    }
    return out;
  };
  const std::string utf32 = wide("chat\tcat\nchien\tdog\n", 4);
  const std::string longUtf16 = wide(std::string(40000, 'x') + "\tlong\nchat\tcat\n", 2);
  const std::string hint = "  tarvoc-import reads it and writes a list that tarvoc takes\n";
  runCases({{"UTF-32 without a byte order mark", {"l.txt"}, {{"l.txt", utf32}},
             "error: word list is UTF-32 text - l.txt\n" + hint, 255, {{"l.txt", utf32}}},
            {"UTF-16 with a long first line", {"l.txt"}, {{"l.txt", longUtf16}},
             "error: word list is UTF-16 text - l.txt\n" + hint, 255, {{"l.txt", longUtf16}}}},
           true);
  runCases({{"UTF-32 without a byte order mark", {"l.txt"}, {{"l.txt", utf32}},
             "error: word list is UTF-32 text - l.txt\n", 255, {{"l.txt", utf32}}}});
}

TEST_F(EndToEndTest, CheckerOnTheExample) {
  put({{"french.txt", readFile(TARVOC_EXAMPLE_PATH)}});
  const Result checked = check({"french.txt"});
  EXPECT_EQ(text("french.txt:32: warning: repeats line 3, dropped\n"
                 "french.txt:34: warning: no TAB inside this line, so all of it is the word\n"
                 "french.txt: 35 entries, 1 repeat dropped, 0 words with more than one "
                 "translation, words.bin 617 bytes (1% of 65535)\n"),
            checked.out);
  EXPECT_EQ(0, checked.status);
  EXPECT_EQ(0, tarvoc({"french.txt"}).status);
  EXPECT_EQ(617u, fs::file_size(dir_ / "words.bin"));
}

// The checker's figures and errors against what tarvoc does to the same list.
TEST_F(EndToEndTest, CheckerAgreesWithTarvoc) {
  static const char* const kPieces[] = {"a", "b", "A", " ", "\t", "\t\t", "\r",
                                        "\n", "\n", "\r\n", "x y", "\xc3\xa9"};
  std::mt19937 random(1222);
  for (int round = 0; round < 40; ++round) {
    std::string list;
    const int pieces = std::uniform_int_distribution<int>(0, 60)(random);
    for (int i = 0; i < pieces; ++i) {
      const int k = std::uniform_int_distribution<int>(0, 13)(random);
      // Half the lists hold no CR of their own, so that most compile.
      if (round % 2 == 0 && k == 6) continue;
      if (k == 12) {
        list += std::string(256, 'w');  // a word too long, if it starts a line
      } else if (k == 13) {
        list += std::string(round % 3 == 0 ? 40000 : 3, 't');
      } else {
        list += kPieces[k];
      }
    }
    SCOPED_TRACE("list " + ::testing::PrintToString(list.substr(0, 300)));
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    put({{"l.txt", list}});
    const Result checked = check({"l.txt"});
    const Result compiled = tarvoc({"l.txt"});
    SCOPED_TRACE("tarvoc-check " + checked.how + "; tarvoc " + compiled.how);
    if (compiled.out == text("error: word list has CR line ends - l.txt\n")) {
      EXPECT_EQ(compiled.out, checked.out);
      EXPECT_EQ(255, checked.status);
      continue;
    }
    // A lone CR refuses the list; the checker names its line among others.
    unsigned long crLine = 0;
    if (std::sscanf(compiled.out.c_str(), "error: word list has a CR inside line %lu", &crLine) == 1) {
      const std::string at = "l.txt:" + std::to_string(crLine) + ": error: a ";
      EXPECT_TRUE(checked.out.find(at + "CR inside this line") != std::string::npos ||
                  checked.out.find(at + "quoted cell holds a CR") != std::string::npos)
          << checked.out;
      EXPECT_EQ(1, checked.status);
      continue;
    }
    // N, D and B from the summary line.
    unsigned long n = 0, d = 0, c = 0, b = 0, p = 0;
    const std::size_t at = checked.out.rfind("l.txt: ");
    ASSERT_NE(std::string::npos, at) << checked.out;
    ASSERT_EQ(5, std::sscanf(checked.out.c_str() + at,
                             "l.txt: %lu %*s %lu %*s dropped, %lu %*s with more "
                             "than one translation, words.bin %lu bytes (%lu%%",
                             &n, &d, &c, &b, &p));
    unsigned long total = 0;
    ASSERT_EQ(1, std::sscanf(compiled.out.c_str(), "total %lu", &total));
    EXPECT_EQ(total, n);
    const bool tarvocErred = compiled.out.find("error: ") != std::string::npos;
    EXPECT_EQ(tarvocErred, checked.out.find(": error: ") != std::string::npos) << compiled.out;
    // Repeated words with other translations are errors that keep status 0.
    const bool limitErred = compiled.out.find("error: word ") != std::string::npos;
    EXPECT_EQ(limitErred ? 255 : 0, compiled.status);
    EXPECT_EQ(checked.out.find(": error: ") != std::string::npos ? 1 : 0, checked.status);
    const std::size_t warnings = [&] {
      std::size_t count = 0;
      for (std::size_t k = compiled.out.find("warning: "); k != std::string::npos;
           k = compiled.out.find("warning: ", k + 1)) {
        ++count;
      }
      return count;
    }();
    EXPECT_EQ(warnings, d);
    // C: the words that tarvoc names in its errors for other translations.
    std::set<std::string> conflicting;
    for (std::size_t k = compiled.out.find("error: duplicate string - "); k != std::string::npos;
         k = compiled.out.find("error: duplicate string - ", k + 1)) {
      const std::size_t start = k + 26;
      conflicting.insert(compiled.out.substr(start, compiled.out.find('\n', start) - start));
    }
    EXPECT_EQ(conflicting.size(), c);
    const fs::path table = dir_ / "words.bin";
    if (fs::exists(table)) {
      EXPECT_EQ(fs::file_size(table), b);
    } else {
      const std::size_t tooLarge = compiled.out.find("word table too large - ");
      if (tooLarge != std::string::npos) {
        EXPECT_EQ(std::strtoul(compiled.out.c_str() + tooLarge + 23, nullptr, 10), b);
      }
    }
  }
}

// The odd lines are the few unlike the rest, whichever the rest are.
TEST_F(EndToEndTest, CheckerFindsTheOddEncoding) {
  std::string latin1;
  std::string utf8;
  for (int i = 0; i < 1000; ++i) {
    latin1 += "caf\xe9" + std::to_string(i) + "\tx\n";
    utf8 += "caf\xc3\xa9" + std::to_string(i) + "\tx\n";
  }
  const std::string summary =
      " entries, 0 repeats dropped, 0 words with more than one translation, words.bin ";
  put({{"l1.txt", latin1 + "na\xc3\xafve\ty\n"}, {"u8.txt", utf8 + "na\xefve\ty\n"}});
  Result result = check({"l1.txt"});
  EXPECT_EQ(text("l1.txt:1001: warning: UTF-8 text, unlike line 1\nl1.txt: 1001" + summary +
                 "10904 bytes (17% of 65535)\n"),
            result.out);
  EXPECT_EQ(0, result.status);
  result = check({"u8.txt"});
  EXPECT_EQ(text("u8.txt:1001: warning: not valid UTF-8, unlike line 1\nu8.txt: 1001" + summary +
                 "11903 bytes (19% of 65535)\n"),
            result.out);
}

// Cut before each line the checker names, a list too large for one table
// gives parts that tarvoc compiles each on its own.
TEST_F(EndToEndTest, CheckerSplitsALongListIntoTables) {
  std::vector<std::string> lines;
  for (int i = 0; i < 5000; ++i) {
    lines.push_back("word" + std::to_string(i) + "\tthe translation " + std::to_string(i % 50));
    // Repeats of entries that an earlier part holds count in their own.
    if (i % 1000 == 999) lines.push_back(lines[i / 2]);
  }
  std::string list;
  for (const std::string& line : lines) list += line + "\n";
  put({{"l.txt", list}});
  const Result checked = check({"l.txt"});
  std::vector<std::size_t> splits;
  std::istringstream findings(checked.out);
  std::string finding;
  while (std::getline(findings, finding)) {
    unsigned long line = 0;
    if (finding.find(": error: the word table passes 65535 bytes here") != std::string::npos &&
        std::sscanf(finding.c_str(), "l.txt:%lu:", &line) == 1) {
      splits.push_back(line);
    }
  }
  ASSERT_EQ(2u, splits.size()) << checked.out;
  EXPECT_EQ(1, checked.status);
  splits.push_back(lines.size() + 1);
  std::size_t start = 1;
  for (const std::size_t end : splits) {
    std::string part;
    for (std::size_t n = start; n < end; ++n) part += lines[n - 1] + "\n";
    put({{"part.txt", part}});
    const Result compiled = tarvoc({"part.txt"});
    EXPECT_EQ(0, compiled.status) << "lines " << start << " to " << end - 1 << ": " << compiled.out;
    start = end;
  }
}

// Lists that LibreOffice, Gnumeric and Mnemosyne exported (tests/exports):
// each draws exactly the findings and exit status in tests/exports/expected,
// whose last line is "status N".
TEST_F(EndToEndTest, CheckerOnRealExports) {
  std::size_t checked = 0;
  for (const auto& e : fs::directory_iterator(fs::path(TARVOC_EXPORTS_DIR) / "expected")) {
    const std::string name = e.path().filename().string();
    const std::string expected = readFile(e.path());
    const std::size_t last = expected.rfind("status ");
    ASSERT_NE(std::string::npos, last) << name;
    put({{name, readFile(fs::path(TARVOC_EXPORTS_DIR) / name)}});
    const Result result = check({name});
    EXPECT_EQ(text(expected.substr(0, last)), result.out) << name;
    EXPECT_EQ(std::stoi(expected.substr(last + 7)), result.status) << name;
    ++checked;
  }
  EXPECT_GE(checked, 75u);
}

}  // namespace
