// tarvoc-import run as a user runs it: real programs' exports in, lists that
// tarvoc compiles into the entries the sheet shows out.
#include "end_to_end.h"

#include <cstdio>
#include <regex>

#include "test_zip.h"

namespace {

const fs::path kExports = TARVOC_EXPORTS_DIR;

std::set<std::string> inDoubt() {
  std::set<std::string> names;
  std::istringstream in(readFile(kExports / "meant" / "in-doubt"));
  for (std::string name; std::getline(in, name);) names.insert(name);
  return names;
}

// The entries the sheet behind export `name` means, as tarvoc-dump writes
// them; empty when its bytes cannot show them.
std::string meantFor(const std::string& name) {
  if (fs::exists(kExports / "meant" / name)) return readFile(kExports / "meant" / name);
  if (inDoubt().count(name) != 0) return std::string();
  for (const char* sheet : {"clean", "traps", "column-b", "world", "lesson", "cyrillic"}) {
    if (name.find(std::string("-") + sheet) != std::string::npos) {
      return readFile(kExports / "meant" / (std::string(sheet) + ".txt"));
    }
  }
  ADD_FAILURE() << "no meant entries for " << name;
  return std::string();
}

// The bytes of export or workbook `name`.
std::string fixture(const std::string& name) {
  return readFile(fs::exists(kExports / name) ? kExports / name : kExports / "workbooks" / name);
}

// Each export (tests/exports) and workbook (tests/exports/workbooks) draws exactly the report and exit status in
// tests/exports/imported, and its list compiles into the entries the sheet
// means; importing the list again changes nothing.
TEST_F(EndToEndTest, ImportOfRealExports) {
  std::size_t imported = 0;
  for (const auto& e : fs::directory_iterator(kExports / "imported")) {
    const std::string name = e.path().filename().string();
    const std::string expected = readFile(e.path());
    const std::size_t last = expected.rfind("status ");
    ASSERT_NE(std::string::npos, last) << name;
    put({{name, fixture(name)}});
    const Result result = import({name, "list.txt"});
    EXPECT_EQ(text(expected.substr(0, last)), result.out) << name;
    EXPECT_EQ(std::stoi(expected.substr(last + 7)), result.status) << name;
    const std::string list = readFile(dir_ / "list.txt");
    const std::string meant = meantFor(name);
    if (!meant.empty()) {
      tarvoc({"list.txt"});
      EXPECT_EQ(text(meant), dump({"words.bin"}).out) << name;
    }
    // An imported list is a plain list: importing it again changes nothing.
    const Result again = import({"list.txt", "again.txt"});
    EXPECT_EQ(list, readFile(dir_ / "again.txt")) << name << "\n" << again.out;
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    ++imported;
  }
  EXPECT_GE(imported, 140u);
}

// On an imported list tarvoc-check finds only what the sheet itself holds:
// repeats, conflicts, rows without a translation, letters a code page lost.
TEST_F(EndToEndTest, ImportedListsDrawNoExportFinding) {
  const std::regex sheetOnly(".*: (warning: repeats line [0-9]+, dropped|error: '.*' is also on line [0-9]+ with "
                             "another translation|warning: no translation|warning: '.*' in the (word|translation): "
                             "was the list saved in a code page without its letters\\?)\r?");
  for (const auto& e : fs::directory_iterator(kExports / "imported")) {
    const std::string name = e.path().filename().string();
    put({{name, fixture(name)}});
    // A refused workbook leaves no list to check.
    const bool written = import({name, "list.txt"}).status != 255;
    std::istringstream lines(written ? check({"list.txt"}).out : std::string());
    std::string line;
    while (std::getline(lines, line)) {
      if (line.compare(0, 10, "list.txt: ") == 0) continue;  // the summary
      EXPECT_TRUE(std::regex_match(line, sheetOnly)) << name << ": " << line;
    }
    fs::remove_all(dir_);
    fs::create_directory(dir_);
  }
}

// A plain list (the examples, a cleaned list, a dump) comes out as it went
// in but for the platform's line ends.
TEST_F(EndToEndTest, ImportOfPlainLists) {
  const std::string cleaned = "chat\t\t\tcat\nchien\t\t\t\nmaison\t\t\thouse\n";
  const std::vector<std::pair<std::string, std::string>> lists = {
      {"french.txt", readFile(TARVOC_EXAMPLE_PATH)},
      {"cleaned.txt", cleaned},
      {"aligned.txt", "chat\t\tcat\nchien\tdog\nle poisson\tfish\n"},
      {"crlf.txt", "chat\tcat\r\nchien\tdog\r\n"},
  };
  for (const auto& [name, bytes] : lists) {
    put({{name, bytes}});
    const Result result = import({name, "out.txt"});
    EXPECT_EQ(0, result.status) << name << "\n" << result.out;
    std::string lf = bytes;
    lf.erase(std::remove(lf.begin(), lf.end(), '\r'), lf.end());
    if (!lf.empty() && lf.back() != '\n') lf += '\n';
    EXPECT_EQ(text(lf), readFile(dir_ / "out.txt")) << name;
  }
}

TEST_F(EndToEndTest, ImportArguments) {
  const std::string sheet = "Word\tTranslation\tNote\nchat\tcat\tmeow\n# lesson 2\nchien\tdog\t\n";
  const std::string koi8 = "\xeb\xef\xf4\tcat\n";
  struct ImportCase {
    const char* name;
    std::vector<std::string> args;
    std::string out;  // standard output, and the list written or "-" for none
    std::string list;
    int status;
  };
  const std::vector<ImportCase> cases = {
      {"a sheet", {"s.txt", "l.txt"},
       "s.txt: read as UTF-8, TAB-separated\ns.txt: dropped 1 cell of other columns\n"
       "s.txt:1: skipped the column names\n"
       "s.txt:3: skipped a line starting with '#', a comment (--keep-hash keeps it)\n"
       "s.txt: 2 entries written to l.txt\n",
       "chat\tcat\nchien\tdog\n", 0},
      {"--keep-hash and --columns", {"--keep-hash", "--columns", "1,3", "s.txt", "l.txt"},
       "s.txt: read as UTF-8, TAB-separated\n"
       "s.txt: took column 1 as the word and column 3 as the translation (--columns)\n"
       "s.txt: dropped 2 cells of other columns\n"
       "s.txt:1: skipped the column names\n"
       "s.txt:3: warning: 1 cell where most rows have 3: a line break inside a cell? This line and line 4 are "
       "kept as read\n"
       "s.txt: 3 entries written to l.txt\n",
       "chat\tmeow\n# lesson 2\t\nchien\t\n", 1},
      {"--encoding", {"--encoding=KOI8-R", "k.txt", "l.txt"},
       "k.txt: read as KOI8-R (--encoding), TAB-separated\n"
       "k.txt: 1 entry written to l.txt\n",
       "\xd0\x9a\xd0\x9e\xd0\xa2\tcat\n", 0},
      {"--delimiter", {"--delimiter", "comma", "c.txt", "l.txt"},
       "c.txt: read as UTF-8, comma-separated\nc.txt: 2 entries written to l.txt\n", "chat;cat\tdog\nchien;dog\thound\n", 0},
      {"an Anki export", {"a.txt", "l.txt"},
       "a.txt: read as UTF-8, TAB-separated\na.txt: skipped column 1: the app's guid\n"
       "a.txt:1: skipped a flashcard app's header line\n"
       "a.txt:2: skipped a flashcard app's header line\n"
       "a.txt:2: the export declares HTML: <br> read as a space, tags and [sound:...] dropped, entities decoded "
       "(--keep-markup keeps them)\n"
       "a.txt:3: skipped a flashcard app's header line\na.txt: 2 entries written to l.txt\n",
       "chat\tthe cat\nmaison\thouse & home\n", 0},
      {"a quote that never closes", {"q.txt", "l.txt"},
       "q.txt: read as UTF-8, TAB-separated\n"
       "q.txt:1: error: dropped: a quote opens a cell and no quote closes it; the lines after it are read as rows\n"
       "q.txt: 2 entries written to l.txt\n",
       "chat\tcat\nchien\tdog\n", 1},
      {"CR line ends", {"r.txt", "l.txt"},
       "r.txt: read as UTF-8, TAB-separated, lines ending in CR alone\nr.txt: 2 entries written to l.txt\n",
       "chat\tcat\nchien\tdog\n", 0},
      {"no text", {"n.txt", "l.txt"}, "n.txt: error: not text (it holds a NUL byte): export the sheet as text\n", "-",
       255},
      {"--version", {"--version"}, "tarvoc-import 1.1\n", "-", 0},
      {"an unknown encoding", {"--encoding", "latin-99", "s.txt", "l.txt"}, "", "-", 255},
      {"an unknown option", {"--quiet", "s.txt", "l.txt"}, "Usage:", "-", 255},
      {"one file", {"s.txt"}, "Usage:", "-", 255},
      {"bad columns", {"--columns", "2,2", "s.txt", "l.txt"}, "Usage:", "-", 255},
      {"the export itself", {"s.txt", "s.txt"}, "error: the list would replace the export - s.txt\n", "-", 255},
      {"a link to the export", {"s.txt", "link.txt"}, "error: the list would replace the export - link.txt\n", "-",
       255},
      {"a missing export", {"m.txt", "l.txt"}, "error: can't open file - m.txt (no such file)\n", "-", 255},
  };
  for (const ImportCase& c : cases) {
    put({{"s.txt", sheet}, {"k.txt", koi8}, {"c.txt", "chat;cat,dog\nchien;dog,hound\n"},
         {"a.txt", "#separator:tab\n#html:true\n#guid column:1\nx1\tchat\tthe <b>cat</b>\nx2\tmaison\thouse &amp; home\n"},
         {"q.txt", "\"open\tx\nchat\tcat\nchien\tdog\n"},
         {"r.txt", "chat\tcat\rchien\tdog\r"},
         {"n.txt", std::string("chat\tcat\0\n", 10)}, {"link.txt", kLink + "s.txt"}});
    const Result result = import(c.args);
    SCOPED_TRACE(c.name);
    if (c.out == "Usage:") {
      EXPECT_EQ(0u, result.out.find("Usage:")) << result.out;
    } else if (!c.out.empty()) {
      EXPECT_EQ(text(c.out), result.out);
    }
    EXPECT_EQ(c.status, result.status) << result.out << result.err;
    if (c.list == "-") {
      EXPECT_FALSE(fs::exists(dir_ / "l.txt"));
    } else if (!c.list.empty()) {
      EXPECT_EQ(text(c.list), readFile(dir_ / "l.txt"));
    }
    EXPECT_EQ(sheet, readFile(dir_ / "s.txt"));
    fs::remove_all(dir_);
    fs::create_directory(dir_);
  }
}

// Exports that each take one rule of the reading to get right: what the
// report says, the list it writes and the exit status.
TEST_F(EndToEndTest, ImportKeepsToItsRules) {
  struct ImportCase {
    const char* name;
    std::string bytes;  // the export, e.txt
    std::vector<std::string> options;
    std::string out;  // the report, for an export named e.txt
    std::string list;
    int status;
  };
  const std::string markup = "e.txt:1: HTML markup from here on: <br> read as a space, tags and [sound:...] dropped, "
                             "entities decoded (--keep-markup keeps them)\n";
  // What tarvoc will refuse, said at import: a word too long, and the line
  // where the table passes its limit, as tarvoc-check splits it; repeats
  // of an entry take no room.
  const std::string longWord(300, 'w');
  std::string large;
  std::string largeList;
  for (int i = 0; i < 3000; ++i) {
    char entry[64];
    std::snprintf(entry, sizeof entry, "word%05d,translation number %05d\n", i, i);
    large += entry;
    entry[9] = '\t';
    largeList += entry;
  }
  large = "word00001,translation number 00001\n" + large;
  largeList = "word00001\ttranslation number 00001\n" + largeList;
  const std::vector<ImportCase> cases = {
      // Column names that no list of them holds, where the rows below are
      // otherwise; and where they are alike, kept and said so.
      {"unknown column names", "Vokabel\tBedeutung\nHund\tdog\nKatze\tcat\n", {},
       "e.txt: read as UTF-8, TAB-separated\ne.txt:1: skipped the column names\ne.txt: 2 entries written to l.txt\n",
       "Hund\tdog\nKatze\tcat\n", 0},
      {"names in doubt", "Berlin\tBerlino\nParis\tParigi\nRom\tRoma\n", {},
       "e.txt: read as UTF-8, TAB-separated\n"
       "e.txt:1: kept line 1 as an entry: 'Berlin' / 'Berlino' (column names? --header skips it)\n"
       "e.txt: 3 entries written to l.txt\n",
       "Berlin\tBerlino\nParis\tParigi\nRom\tRoma\n", 0},
      {"--header", "Berlin\tBerlino\nParis\tParigi\nRom\tRoma\n", {"--header"},
       "e.txt: read as UTF-8, TAB-separated\ne.txt:1: skipped the column names\ne.txt: 2 entries written to l.txt\n",
       "Paris\tParigi\nRom\tRoma\n", 0},
      {"--no-header", "Word,Translation\nchat,cat\n", {"--no-header"},
       "e.txt: read as UTF-8, comma-separated\ne.txt: 2 entries written to l.txt\n", "Word\tTranslation\nchat\tcat\n", 0},
      // --encoding by the names systems give; UTF-8 too, whatever the bytes.
      {"--encoding cp1251", "\xea\xee\xf8\xea\xe0,cat\n", {"--encoding", "cp1251"},
       "e.txt: read as WINDOWS-1251 (--encoding), comma-separated\ne.txt: 1 entry written to l.txt\n",
       "\xd0\xba\xd0\xbe\xd1\x88\xd0\xba\xd0\xb0\tcat\n", 0},
      {"--encoding utf8", "caf\xe9,coffee\nth\xc3\xa9,tea\n", {"--encoding=UTF8"},
       "e.txt: read as UTF-8 (--encoding), comma-separated\n"
       "e.txt:1: warning: not valid UTF-8: read with U+FFFD for the bytes that are no character\n"
       "e.txt: 2 entries written to l.txt\n",
       "caf\xef\xbf\xbd\tcoffee\nth\xc3\xa9\ttea\n", 1},
      // A byte the chosen code page leaves undefined is said on its line.
      {"undefined byte", "a\x81,b\nc,d\n", {"--encoding", "windows-1252"},
       "e.txt: read as WINDOWS-1252 (--encoding), comma-separated\n"
       "e.txt:1: warning: a byte that Windows-1252 has no character for: read as U+FFFD\n"
       "e.txt: 2 entries written to l.txt\n",
       "a\xef\xbf\xbd\tb\nc\td\n", 1},
      // UTF-16 with a lone surrogate, and cut short in its last unit.
      {"lone surrogate", std::string("\xff\xfe" "a\0\t\0\x00\xd8\n\0c\0\t\0d\0\n\0", 18), {},
       "e.txt: read as UTF-16 LE (its byte order mark), TAB-separated\n"
       "e.txt:1: warning: not valid UTF-16: read with U+FFFD for a lone surrogate or a value past U+10FFFF\n"
       "e.txt: 2 entries written to l.txt\n",
       "a\t\xef\xbf\xbd\nc\td\n", 1},
      {"UTF-16 cut short", std::string("\xff\xfe" "a\0\t\0b\0\n\0c\0\t\0d\0\n", 17), {},
       "e.txt: read as UTF-16 LE (its byte order mark), TAB-separated\n"
       "e.txt: warning: the export is cut short: its last bytes are part of a character\n"
       "e.txt: 2 entries written to l.txt\n",
       "a\tb\nc\td\n", 1},
      // A character reference to a line end or TAB is a space in its cell,
      // as the character itself is; other controls are dropped and said so.
      {"&#13;", "cat,b&#13;c\ndog,chien\n", {},
       "e.txt: read as UTF-8, comma-separated\n" + markup + "e.txt: 2 entries written to l.txt\n",
       "cat\tb c\ndog\tchien\n", 0},
      {"&#9; and &#10;", "cat,b&#9;c&#10;d\ndog,chien\n", {},
       "e.txt: read as UTF-8, comma-separated\n" + markup + "e.txt: 2 entries written to l.txt\n",
       "cat\tb c d\ndog\tchien\n", 0},
      {"hex references, CR LF as one space", "cat,x&#x9;y&#xA;z&#xd;w&#X0D;&#x0a;v\ndog,chien\n", {},
       "e.txt: read as UTF-8, comma-separated\n" + markup + "e.txt: 2 entries written to l.txt\n",
       "cat\tx y z w v\ndog\tchien\n", 0},
      {"&#0;, &#1; and &#26;", "cat,a&#0;b&#1;c\ndog,x&#26;y&#x1a;\n", {},
       "e.txt: read as UTF-8, comma-separated\n" + markup +
           "e.txt:1: dropped the control character U+0000 from a cell\n"
           "e.txt:2: dropped the control character U+001A from a cell\n"
           "e.txt: 2 entries written to l.txt\n",
       "cat\tabc\ndog\txy\n", 0},
      {"UTF-32 without a byte order mark", std::string("c\0\0\0a\0\0\0t\0\0\0\t\0\0\0x\0\0\0\n\0\0\0", 24), {},
       "e.txt: read as UTF-32 LE (no byte order mark), TAB-separated\ne.txt: 1 entry written to l.txt\n", "cat\tx\n", 0},
      // A surrogate pair as the last unit, with no line end after it.
      {"UTF-16 ending in an emoji", std::string("\xff\xfe" "a\0\t\0b\0\n\0c\0\t\0\x3d\xd8\x00\xde", 18), {},
       "e.txt: read as UTF-16 LE (its byte order mark), TAB-separated\ne.txt: 2 entries written to l.txt\n",
       "a\tb\nc\t\xf0\x9f\x98\x80\n", 0},
      // No text holds a C1 control: each such byte is U+FFFD alike, and
      // said on its line as a byte undefined is.
      {"C1 bytes in ISO-8859-1", "a\x80\tb\x9e\nc\x9f\td\x85\n", {"--encoding", "iso-8859-1"},
       "e.txt: read as ISO-8859-1 (--encoding), TAB-separated\n"
       "e.txt:1: warning: a byte that ISO-8859-1 has no character for: read as U+FFFD\n"
       "e.txt:2: warning: a byte that ISO-8859-1 has no character for: read as U+FFFD\n"
       "e.txt: 2 entries written to l.txt\n",
       "a\xef\xbf\xbd\tb\xef\xbf\xbd\nc\xef\xbf\xbd\td\xef\xbf\xbd\n", 1},
      {"a quoted last cell with no line end", "dog,chien\ncat,\"chat\"", {},
       "e.txt: read as UTF-8, comma-separated\ne.txt: 2 entries written to l.txt\n", "dog\tchien\ncat\tchat\n", 0},
      {"tarvoc's own form with CR LF", "cat\t\t\tchat\r\ndog\tchien\r\nbird\t\toiseau\r\n", {},
       "e.txt: read as UTF-8, tarvoc's own list form: copied as it is\ne.txt: 3 entries written to l.txt\n",
       "cat\t\t\tchat\ndog\tchien\nbird\t\toiseau\n", 0},
      {"quoted cells holding TABs", "a,\"x\ty\"\nb,\"p\tq\"\nc,\"r\ts\"\n", {},
       "e.txt: read as UTF-8, comma-separated\ne.txt:1: a TAB inside a cell became a space\n"
       "e.txt:2: a TAB inside a cell became a space\ne.txt:3: a TAB inside a cell became a space\n"
       "e.txt: 3 entries written to l.txt\n",
       "a\tx y\nb\tp q\nc\tr s\n", 0},
      // Widths tie: the smaller is the sheet's, the wider rows the odd ones.
      {"widths that tie", "a,b\nc,d\ne,f,g\nh,i,j\n", {},
       "e.txt: read as UTF-8, comma-separated\ne.txt: dropped 2 cells of other columns\n"
       "e.txt:3: warning: 3 cells where most rows have 2: a comma inside a cell, or two rows joined? Kept as read\n"
       "e.txt:4: warning: 3 cells where most rows have 2: a comma inside a cell, or two rows joined? Kept as read\n"
       "e.txt: 4 entries written to l.txt\n",
       "a\tb\nc\td\ne\tf\nh\ti\n", 1},
      {"--columns on tarvoc's own form", "cat\t\t\tchat\ndog\tchien\nbird\t\toiseau\n", {"--columns", "2,1"},
       "e.txt: read as UTF-8, tarvoc's own list form\n"
       "e.txt: took field 2 as the word and field 1 as the translation (--columns)\n"
       "e.txt: 3 entries written to l.txt\n",
       "chat\tcat\nchien\tdog\noiseau\tbird\n", 0},
      // A quote opens a cell only at the cell's start: an inch mark is text.
      {"an inch mark", "12\" ruler,Lineal\nla maison,the house\nle chat,the cat\nle chien,the dog\n", {},
       "e.txt: read as UTF-8, comma-separated\ne.txt: 4 entries written to l.txt\n",
       "12\" ruler\tLineal\nla maison\tthe house\nle chat\tthe cat\nle chien\tthe dog\n", 0},
      {"blanks around a quoted cell", "x,\t\"a,b\"\ny,\"c,d\" \nz,w\n", {},
       "e.txt: read as UTF-8, comma-separated\ne.txt: 3 entries written to l.txt\n", "x\ta,b\ny\tc,d\nz\tw\n", 0},
      // A TAB in a cell widened the row, its last cell empty.
      {"a widened row", "word\ttranslation\tnote\nle chat\tcat\tn1\nle tab\ta\tb\t\nle chien\tdog\tn2\nla mer\tsea\tn3\n", {},
       "e.txt: read as UTF-8, TAB-separated\ne.txt: dropped 4 cells of other columns\ne.txt:1: skipped the column names\n"
       "e.txt:3: warning: 4 cells where most rows have 3: a TAB inside a cell, or two rows joined? Kept as read\n"
       "e.txt: 4 entries written to l.txt\n",
       "le chat\tcat\nle tab\ta\nle chien\tdog\nla mer\tsea\n", 1},
      // A quote that never closes: its row dropped, the lines after it rows.
      {"an unclosed quote", "la maison,the house\n\"open,x\nle chat,the cat\nle chien,the dog\n", {},
       "e.txt: read as UTF-8, comma-separated\n"
       "e.txt:2: error: dropped: a quote opens a cell and no quote closes it; the lines after it are read as rows\n"
       "e.txt: 3 entries written to l.txt\n",
       "la maison\tthe house\nle chat\tthe cat\nle chien\tthe dog\n", 1},
      // A '#' row is a comment where it is a heading, an entry where it
      // holds a word and its translation.
      {"'#' rows", "#1\tnumber one\n# de t\xc3\xa9l\xc3\xa9phone\tphone number\n# Lesson 2\nchat\tcat\nchien\tdog\n", {},
       "e.txt: read as UTF-8, TAB-separated\n"
       "e.txt:3: skipped a line starting with '#', a comment (--keep-hash keeps it)\n"
       "e.txt: 4 entries written to l.txt\n",
       "#1\tnumber one\n# de t\xc3\xa9l\xc3\xa9phone\tphone number\nchat\tcat\nchien\tdog\n", 0},
      // An export that quotes its line breaks leaves a row's empty last
      // cells out, as exceljs and SheetJS do: no row of it was split.
      {"short rows of a quoted export", "la mer,sea,n1\n\"la\nmaison\",house,n2\nchat,cat\nchien,dog,n3\n", {},
       "e.txt: read as UTF-8, comma-separated\ne.txt: dropped 3 cells of other columns\n"
       "e.txt:2: a line break inside a cell became a space (the row ends on line 3)\n"
       "e.txt: 4 entries written to l.txt\n",
       "la mer\tsea\nla maison\thouse\nchat\tcat\nchien\tdog\n", 0},
      // Rows end in CR LF: an LF alone is a line break inside a cell.
      {"an LF alone among CR LF rows", "a\tb\r\nla\nmer\tsea\r\nc\td\r\ne\tf\r\n", {},
       "e.txt: read as UTF-8, TAB-separated\n"
       "e.txt:2: a line break inside a cell became a space (the row ends on line 3)\n"
       "e.txt: 4 entries written to l.txt\n",
       "a\tb\nla mer\tsea\nc\td\ne\tf\n", 0},
      // Mostly UTF-8 is UTF-8: each line with bytes that are not is named.
      {"mostly UTF-8", "caf\xc3\xa9\tcoffee\nth\xc3\xa9\tt\xc3\xa9\nbad\xff\tbyte\nna\xc3\xafve\tnaive\n", {},
       "e.txt: read as UTF-8, TAB-separated\n"
       "e.txt:3: warning: not valid UTF-8: read with U+FFFD for the bytes that are no character\n"
       "e.txt: 4 entries written to l.txt\n",
       "caf\xc3\xa9\tcoffee\nth\xc3\xa9\tt\xc3\xa9\nbad\xef\xbf\xbd\tbyte\nna\xc3\xafve\tnaive\n", 1},
      // A teacher's sheet: a title above the table, a numbering column.
      {"a title above the table", "Le\xc3\xa7on 4 \xe2\x80\x93 \xc3\xa0 table !,,\n,,\nMot,Traduction,\nchat,cat,\nchien,dog,\n", {},
       "e.txt: read as UTF-8, comma-separated\n"
       "e.txt:1: skipped the sheet's title: 'Le\xc3\xa7on 4 \xe2\x80\x93 \xc3\xa0 table !'\n"
       "e.txt:3: skipped the column names\ne.txt: 2 entries written to l.txt\n",
       "chat\tcat\nchien\tdog\n", 0},
      {"a numbering column", "Nr. 1,chat,cat\nNr. 2,chien,dog\nNr. 3,mer,sea\n", {},
       "e.txt: read as UTF-8, comma-separated\ne.txt: skipped column 1: it numbers the rows\n"
       "e.txt: 3 entries written to l.txt\n",
       "chat\tcat\nchien\tdog\nmer\tsea\n", 0},
      {"a unit column", "U1,chat,cat\nU1,chien,dog\nU1,mer,sea\nU2,pain,bread\nU2,lait,milk\nU2,sel,salt\n", {},
       "e.txt: read as UTF-8, comma-separated\ne.txt: skipped column 1: it labels the rows' units or lessons\n"
       "e.txt: 6 entries written to l.txt\n",
       "chat\tcat\nchien\tdog\nmer\tsea\npain\tbread\nlait\tmilk\nsel\tsalt\n", 0},
      // Not tarvoc's own form, though its rows' widths differ: an app's
      // header lines, or quoted cells, show an export.
      {"an Anki export of mixed width", "#separator:tab\n#tags column:3\nchat\tcat\tanimal\nchien\tdog\nmer\tsea\n", {},
       "e.txt: read as UTF-8, TAB-separated\ne.txt: dropped 1 cell of other columns\n"
       "e.txt:1: skipped a flashcard app's header line\ne.txt:2: skipped a flashcard app's header line\n"
       "e.txt:3: warning: 3 cells where most rows have 2: a TAB inside a cell, or two rows joined? Kept as read\n"
       "e.txt: 3 entries written to l.txt\n",
       "chat\tcat\nchien\tdog\nmer\tsea\n", 1},
      {"quoted cells of mixed width", "\"le chat\"\t\"the cat\"\t\"noun\"\n\"chien\"\t\"dog\"\n\"mer\"\t\"sea\"\n", {},
       "e.txt: read as UTF-8, TAB-separated\ne.txt: dropped 1 cell of other columns\n"
       "e.txt:1: warning: 3 cells where most rows have 2: a TAB inside a cell, or two rows joined? Kept as read\n"
       "e.txt: 3 entries written to l.txt\n",
       "le chat\tthe cat\nchien\tdog\nmer\tsea\n", 1},
      // A list typed as "word - translation", as a teacher types one.
      {"a typed list", "la maison - the house\nle chat - the cat\nle chien - the dog\nFenster\nun - deux - trois\n", {},
       "e.txt: read as UTF-8, a list typed by hand\n"
       "e.txt: read '-' as the TAB between word and translation, as a list typed by hand has it\n"
       "e.txt:4: warning: no '-' in this line: all of it is the word\n"
       "e.txt: 5 entries written to l.txt\n",
       "la maison\tthe house\nle chat\tthe cat\nle chien\tthe dog\nFenster\t\nun\tdeux - trois\n", 1},
      // A '?' is a lost letter only where a code page could lose one.
      {"UTF-8's question marks", "quoi ?\twhat\nqui ??\twho\n", {},
       "e.txt: read as UTF-8, TAB-separated\ne.txt: 2 entries written to l.txt\n", "quoi ?\twhat\nqui ??\twho\n", 0},
      {"a letter Windows-1252 lacks", "l'?uf\tegg\nch\xe9vre\tgoat\n", {},
       "e.txt: read as Windows-1252 (it is not UTF-8), TAB-separated\n"
       "e.txt:1: warning: kept 'l'?uf' in the word: the export's code page had no letter for it\n"
       "e.txt: 2 entries written to l.txt\n",
       "l'?uf\tegg\nch\xc3\xa9vre\tgoat\n", 1},
      {"a word too long", "a,b\n" + longWord + ",long\n", {},
       "e.txt: read as UTF-8, comma-separated\ne.txt:2: warning: the word is 300 bytes: tarvoc refuses a word over 255\n"
       "e.txt: 2 entries written to l.txt\n",
       "a\tb\n" + longWord + "\tlong\n", 1},
      {"a table too large", large, {},
       "e.txt: read as UTF-8, comma-separated\ne.txt:1822: warning: the word table passes 65535 bytes here: tarvoc "
       "refuses the list whole, so split it here (tarvoc-check names each place)\ne.txt: 3001 entries written to l.txt\n",
       largeList, 1},
      // One lone CR, one LF and a last line without any: CR line ends.
      {"CR line ends by the count", "a\tb\rc\td\ne\tf", {},
       "e.txt: read as UTF-8, TAB-separated, lines ending in CR alone\ne.txt: 3 entries written to l.txt\n",
       "a\tb\nc\td\ne\tf\n", 0},
  };
  for (const ImportCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + ::testing::PrintToString(c.bytes));
    put({{"e.txt", c.bytes}});
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"e.txt", "l.txt"});
    const Result result = import(args);
    EXPECT_EQ(text(c.out), result.out);
    EXPECT_EQ(c.status, result.status);
    EXPECT_EQ(text(c.list), readFile(dir_ / "l.txt"));
    fs::remove_all(dir_);
    fs::create_directory(dir_);
  }
  // tarvoc refuses the last one so.
  put({{"l.txt", "a\tb\rc\td\ne\tf"}});
  EXPECT_EQ(text("error: word list has CR line ends - l.txt\n"), tarvoc({"l.txt"}).out);
}

}  // namespace

namespace {

// tarvoc-import writes only over a list, and only a list of what it read:
// each file it must not harm stays as it was, with a message that says
// what to do.
TEST_F(EndToEndTest, ImportNeverHarmsAFile) {
  const fs::path refused = TARVOC_REFUSED_DIR;
  const std::string workbook = readFile(refused / "lesson.xlsx");
  const std::string pdf = readFile(refused / "lesson.pdf");
  const std::string ole2 = std::string("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8) + std::string(504, '\0');
  const std::string table = tableOf({{"chat", "cat"}, {"chien", "dog"}});
  const std::string list = "earlier\tlist\n";
  const std::string csv = "chat,cat\nchien,dog\n";
  const std::string xlsx = readFile(kExports / "workbooks" / "lo-clean.xlsx");
  const std::string types = "<Types/>";
  // A workbook's first part, as a bomb's: zeros that inflate past the bound
  // the size says, or past the size it claims.
  const std::string zeros = deflatedZeros(128u << 20);
  const std::string bomb = zipOf({{"[Content_Types].xml", types}, {"xl/workbook.xml", "", true, 128u << 20, zeros}});
  const std::string liar = zipOf({{"[Content_Types].xml", types}, {"xl/workbook.xml", "", true, 4096, zeros}});
  std::string badCrc = zipOf({{"[Content_Types].xml", types, false}, {"_rels/.rels", "<Relationships/>", false}});
  badCrc[badCrc.find("<Relationships/>") + 1] = 'X';  // in the stored part
  struct HarmCase {
    const char* name;
    std::string exportName;
    std::string exportBytes;
    std::string target;
    std::string targetBytes;  // "" for no such file
    std::string out;
    int status;
  };
  const std::vector<HarmCase> cases = {
      {"names in the wrong order", "lesson.csv", csv, "lesson.xlsx", workbook,
       "error: lesson.xlsx is a workbook, not a list: give the list's name second\n", 255},
      {"an .xls as the list", "lesson.csv", csv, "lesson.xls", ole2,
       "error: lesson.xls is a workbook, not a list: give the list's name second\n", 255},
      {"the word table as the list", "lesson.csv", csv, "words.bin", table,
       "error: words.bin is a word table, not a list: give the list's name second\n", 255},
      {"a file of NULs as the list", "lesson.csv", csv, "l.txt", std::string("a\0b\n", 4),
       "error: l.txt is not text, not a list: give the list's name second\n", 255},
      {"a word table as the export", "words.bin", table, "l.txt", list,
       "words.bin: error: a word table: tarvoc-dump words.bin turns it back into a list\n", 255},
      {"an .xls as the export", "lesson.xls", ole2, "l.txt", list,
       "lesson.xls: error: an Excel 97-2003 workbook or a password-protected one: save it as .xlsx without a "
       "password, and import that\n", 255},
      {"a PDF as the export", "lesson.pdf", pdf, "l.txt", list,
       "lesson.pdf: error: not text (a PDF): export the sheet as text\n", 255},
      {"an empty export", "empty.csv", "", "l.txt", list, "error: no rows to import - empty.csv: l.txt left as it was\n",
       255},
      {"blank lines only", "empty.csv", "\r\n \n\t\n", "l.txt", list,
       "error: no rows to import - empty.csv: l.txt left as it was\n", 255},
      {"a cut-short workbook", "lesson.xlsx", xlsx.substr(0, xlsx.size() / 2), "l.txt", list,
       "lesson.xlsx: error: the workbook is damaged: the file is cut short (no end of its ZIP directory) (open it "
       "and save it again)\n", 255},
      {"a part whose CRC fails", "lesson.xlsx", badCrc, "l.txt", list,
       "lesson.xlsx: error: the workbook is damaged: _rels/.rels fails its CRC check (open it and save it again)\n",
       255},
      {"XML that is not well-formed", "lesson.xlsx",
       zipOf({{"[Content_Types].xml", types}, {"_rels/.rels", "<Relationships>"}}), "l.txt", list,
       "lesson.xlsx: error: the workbook is damaged: _rels/.rels: it is no well-formed XML (unexpected end of data at "
       "byte 15) (open it and save it again)\n", 255},
      {"a ZIP bomb", "lesson.xlsx", bomb, "l.txt", list,
       "lesson.xlsx: error: the workbook is too large to import: xl/workbook.xml would inflate to 134217728 bytes\n",
       255},
      {"a bomb that hides its size", "lesson.xlsx", liar, "l.txt", list,
       "lesson.xlsx: error: the workbook is damaged: xl/workbook.xml does not inflate to its size (open it and save "
       "it again)\n", 255},
      {"an .xlsb", "lesson.xlsb", zipOf({{"[Content_Types].xml", types}, {"xl/workbook.bin", "x"}}), "l.txt", list,
       "lesson.xlsb: error: an Excel binary workbook (.xlsb): save it as .xlsx, and import that\n", 255},
      {"a Numbers document", "lesson.numbers", zipOf({{"Index/Document.iwa", "x"}}), "l.txt", list,
       "lesson.numbers: error: a Numbers document: export it as Excel (.xlsx), and import that\n", 255},
      {"a Word document", "lesson.docx",
       zipOf({{"[Content_Types].xml", types}, {"_rels/.rels", "<Relationships/>"}, {"word/document.xml", "<w/>"}}),
       "l.txt", list,
       "lesson.docx: error: a Word document (.docx), not a workbook: save the sheet as .xlsx, .ods or text, and "
       "import that\n", 255},
      {"a ZIP of lists", "lessons.zip", readFile(kExports / ".." / "zips" / "infozip-deflated.zip"), "l.txt", list,
       "lessons.zip: error: a ZIP archive, not a workbook: save the sheet as .xlsx, .ods or text, and import that\n",
       255},
      // A list is replaced, as importing a sheet again after editing it does.
      {"a list replaced", "lesson.csv", csv, "l.txt", list,
       "lesson.csv: read as UTF-8, comma-separated\nlesson.csv: 2 entries written to l.txt (replaced l.txt)\n", 0},
  };
  for (const HarmCase& c : cases) {
    SCOPED_TRACE(c.name);
    Files before = {{c.exportName, c.exportBytes}};
    if (!c.targetBytes.empty()) before[c.target] = c.targetBytes;
    put(before);
    const Result result = import({c.exportName, c.target});
    EXPECT_EQ(text(c.out), result.out) << result.how;
    EXPECT_EQ(c.status, result.status);
    if (c.status == 255) {
      EXPECT_EQ(before, files());
    } else {
      EXPECT_EQ(text("chat\tcat\nchien\tdog\n"), readFile(dir_ / c.target));
    }
    fs::remove_all(dir_);
    fs::create_directory(dir_);
  }
}

// A device or pipe that gives NULs without end is no text: each program
// says so at once instead of reading on until memory runs out.
TEST_F(EndToEndTest, EndlessNulsAreRefusedAtOnce) {
  if (onWindows()) GTEST_SKIP() << "a FIFO";
  const auto previous = signal(SIGPIPE, SIG_IGN);
  const struct {
    const char* program;
    std::string out;
  } cases[] = {
      {"tarvoc", "error: word list is not text - endless.fifo\n"},
      {"tarvoc-check", "error: word list is not text - endless.fifo\n"},
      {"tarvoc-import", "endless.fifo: error: not text (it holds a NUL byte): export the sheet as text\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    ASSERT_EQ(0, mkfifo((dir_ / "endless.fifo").c_str(), 0644));
    std::size_t written = 0;
    std::thread writer = feedFifo(dir_ / "endless.fifo", "dog\tchien\n", std::string(4096, '\0'), &written);
    const std::string program = c.program;
    const Result result = program == "tarvoc"         ? tarvoc({"endless.fifo"})
                          : program == "tarvoc-check" ? check({"endless.fifo"})
                                                      : import({"endless.fifo", "l.txt"});
    writer.join();
    EXPECT_EQ(c.out, result.out) << result.how;
    EXPECT_EQ(255, result.status);
    EXPECT_LT(written, 10000000u);
    EXPECT_FALSE(fs::exists(dir_ / "l.txt"));
    fs::remove(dir_ / "endless.fifo");
  }
  signal(SIGPIPE, previous);
}

// An 8-bit export in the code page its letters fit, as Excel's "Text"
// exports are on a Russian or Greek Windows, on a Mac, or in MS-DOS; the
// bytes built from each code page's table.
TEST_F(EndToEndTest, ImportReadsTheCodePageItsLettersFit) {
  static const struct {
    const char* name;
    const char* bytes;
    const char* readAs;
    const char* list;
  } cases[] = {
      {"Windows-1251", "\xcf\xf0\xe8\xe2\xe5\xf2\thello\n\xea\xee\xf8\xea\xe0\tcat\n\xf1\xee\xe1\xe0\xea\xe0\tdog\n\xc4\xee\xec\thouse\n\xec\xee\xeb\xee\xea\xee\tmilk\n\xf5\xeb\xe5\xe1\tbread\n\xe2\xee\xe4\xe0\twater\n\xff\xe1\xeb\xee\xea\xee\tapple\n" "\xf3\xf7\xe8\xf2\xe5\xeb\xfc\tteacher\n\xd8\xea\xee\xeb\xe0\tschool\n",
       "Windows-1251 (its letters are Cyrillic words; --encoding to choose another)",
       "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\thello\n\xd0\xba\xd0\xbe\xd1\x88\xd0\xba\xd0\xb0\tcat\n\xd1\x81\xd0\xbe\xd0\xb1\xd0\xb0\xd0\xba\xd0\xb0\tdog\n\xd0\x94\xd0\xbe\xd0\xbc\thouse\n\xd0\xbc\xd0\xbe\xd0\xbb\xd0\xbe\xd0\xba\xd0\xbe\tmilk\n\xd1\x85\xd0\xbb\xd0\xb5\xd0\xb1\tbread\n\xd0\xb2\xd0\xbe\xd0\xb4\xd0\xb0\twater\n\xd1\x8f\xd0\xb1\xd0\xbb\xd0\xbe\xd0\xba\xd0\xbe\tapple\n" "\xd1\x83\xd1\x87\xd0\xb8\xd1\x82\xd0\xb5\xd0\xbb\xd1\x8c\tteacher\n\xd0\xa8\xd0\xba\xd0\xbe\xd0\xbb\xd0\xb0\tschool\n"},
      {"KOI8-R", "\xf0\xd2\xc9\xd7\xc5\xd4\thello\n\xcb\xcf\xdb\xcb\xc1\tcat\n\xd3\xcf\xc2\xc1\xcb\xc1\tdog\n\xe4\xcf\xcd\thouse\n\xcd\xcf\xcc\xcf\xcb\xcf\tmilk\n\xc8\xcc\xc5\xc2\tbread\n\xd7\xcf\xc4\xc1\twater\n\xd1\xc2\xcc\xcf\xcb\xcf\tapple\n" "\xd5\xde\xc9\xd4\xc5\xcc\xd8\tteacher\n\xfb\xcb\xcf\xcc\xc1\tschool\n",
       "KOI8-R (its letters are Cyrillic words; --encoding to choose another)",
       "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\thello\n\xd0\xba\xd0\xbe\xd1\x88\xd0\xba\xd0\xb0\tcat\n\xd1\x81\xd0\xbe\xd0\xb1\xd0\xb0\xd0\xba\xd0\xb0\tdog\n\xd0\x94\xd0\xbe\xd0\xbc\thouse\n\xd0\xbc\xd0\xbe\xd0\xbb\xd0\xbe\xd0\xba\xd0\xbe\tmilk\n\xd1\x85\xd0\xbb\xd0\xb5\xd0\xb1\tbread\n\xd0\xb2\xd0\xbe\xd0\xb4\xd0\xb0\twater\n\xd1\x8f\xd0\xb1\xd0\xbb\xd0\xbe\xd0\xba\xd0\xbe\tapple\n" "\xd1\x83\xd1\x87\xd0\xb8\xd1\x82\xd0\xb5\xd0\xbb\xd1\x8c\tteacher\n\xd0\xa8\xd0\xba\xd0\xbe\xd0\xbb\xd0\xb0\tschool\n"},
      {"CP866", "\x8f\xe0\xa8\xa2\xa5\xe2\thello\n\xaa\xae\xe8\xaa\xa0\tcat\n\xe1\xae\xa1\xa0\xaa\xa0\tdog\n\x84\xae\xac\thouse\n\xac\xae\xab\xae\xaa\xae\tmilk\n\xe5\xab\xa5\xa1\tbread\n\xa2\xae\xa4\xa0\twater\n\xef\xa1\xab\xae\xaa\xae\tapple\n" "\xe3\xe7\xa8\xe2\xa5\xab\xec\tteacher\n\x98\xaa\xae\xab\xa0\tschool\n",
       "CP866 (its letters are Cyrillic words; --encoding to choose another)",
       "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\thello\n\xd0\xba\xd0\xbe\xd1\x88\xd0\xba\xd0\xb0\tcat\n\xd1\x81\xd0\xbe\xd0\xb1\xd0\xb0\xd0\xba\xd0\xb0\tdog\n\xd0\x94\xd0\xbe\xd0\xbc\thouse\n\xd0\xbc\xd0\xbe\xd0\xbb\xd0\xbe\xd0\xba\xd0\xbe\tmilk\n\xd1\x85\xd0\xbb\xd0\xb5\xd0\xb1\tbread\n\xd0\xb2\xd0\xbe\xd0\xb4\xd0\xb0\twater\n\xd1\x8f\xd0\xb1\xd0\xbb\xd0\xbe\xd0\xba\xd0\xbe\tapple\n" "\xd1\x83\xd1\x87\xd0\xb8\xd1\x82\xd0\xb5\xd0\xbb\xd1\x8c\tteacher\n\xd0\xa8\xd0\xba\xd0\xbe\xd0\xbb\xd0\xb0\tschool\n"},
      {"Windows-1253", "\xca\xe1\xeb\xe7\xec\xdd\xf1\xe1\tgood morning\n\xe3\xdc\xf4\xe1\tcat\n\xf3\xea\xfd\xeb\xef\xf2\tdog\n\xf3\xf0\xdf\xf4\xe9\thouse\n\xe3\xdc\xeb\xe1\tmilk\n\xf8\xf9\xec\xdf\tbread\n\xed\xe5\xf1\xfc\twater\n\xec\xde\xeb\xef\tapple\n",
       "Windows-1253 (its letters are Greek words; --encoding to choose another)",
       "\xce\x9a\xce\xb1\xce\xbb\xce\xb7\xce\xbc\xce\xad\xcf\x81\xce\xb1\tgood morning\n\xce\xb3\xce\xac\xcf\x84\xce\xb1\tcat\n\xcf\x83\xce\xba\xcf\x8d\xce\xbb\xce\xbf\xcf\x82\tdog\n\xcf\x83\xcf\x80\xce\xaf\xcf\x84\xce\xb9\thouse\n\xce\xb3\xce\xac\xce\xbb\xce\xb1\tmilk\n\xcf\x88\xcf\x89\xce\xbc\xce\xaf\tbread\n\xce\xbd\xce\xb5\xcf\x81\xcf\x8c\twater\n\xce\xbc\xce\xae\xce\xbb\xce\xbf\tapple\n"},
      {"Mac Roman", "caf\x8e\tcoffee\n\x8el\x8fve\tpupil\nfor\x90t\tforest\nNo\x91l\tChristmas\n",
       "Mac Roman (its letters are Latin words; --encoding to choose another)",
       "caf\xc3\xa9\tcoffee\n\xc3\xa9l\xc3\xa8ve\tpupil\nfor\xc3\xaat\tforest\nNo\xc3\xabl\tChristmas\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    put({{"e.txt", c.bytes}});
    const Result result = import({"e.txt", "l.txt"});
    EXPECT_EQ(0u, result.out.find(text(std::string("e.txt: read as ") + c.readAs + ", TAB-separated\n"))) << result.out;
    EXPECT_EQ(0, result.status) << result.out;
    EXPECT_EQ(text(c.list), readFile(dir_ / "l.txt"));
    fs::remove_all(dir_);
    fs::create_directory(dir_);
  }
}

}  // namespace

namespace {

// --sheet takes a sheet by its name, in any case, or by its number among
// all, hidden ones too; a name no sheet has lists those there are.
TEST_F(EndToEndTest, ImportReadsTheSheetNamed) {
  const std::string book = readFile(kExports / "workbooks" / "openpyxl-lesson-book.xlsx");
  const std::string others = " of 5: 'Lektion 1', 'Fragen <neu> | alt', 'leer', 'con' (--sheet NAME); hidden, so left "
                             "out: 'Lösungen'\n";
  const struct {
    const char* sheet;
    std::string out;
    const char* list;
    int status;
  } cases[] = {
      {"Verben", "book.xlsx: read sheet 'Verben'" + others + "book.xlsx: 2 entries written to l.txt\n",
       "gehen\tto go\nsein\tto be\n", 0},
      {"VERBEN", "book.xlsx: read sheet 'Verben'" + others + "book.xlsx: 2 entries written to l.txt\n",
       "gehen\tto go\nsein\tto be\n", 0},
      {"3",
       "book.xlsx: read sheet 'Lösungen' of 6: 'Lektion 1', 'Verben', 'Fragen <neu> | alt', 'leer', 'con' (--sheet "
       "NAME)\nbook.xlsx: 1 entry written to l.txt\n",
       "geheim\tsecret\n", 0},
      {"leer", "error: no rows to import - book.xlsx: l.txt left as it was\n", nullptr, 255},
      {"7",
       "book.xlsx: error: no sheet '7': its sheets are 'Lektion 1', 'Verben', 'Lösungen', 'Fragen <neu> | alt', "
       "'leer', 'con'\n",
       nullptr, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheet);
    put({{"book.xlsx", book}});
    const Result result = import({"--sheet", c.sheet, "book.xlsx", "l.txt"});
    EXPECT_EQ(text(c.out), result.out) << result.how;
    EXPECT_EQ(c.status, result.status);
    if (c.list != nullptr) {
      EXPECT_EQ(text(c.list), readFile(dir_ / "l.txt"));
    } else {
      EXPECT_EQ((Files{{"book.xlsx", book}}), files());
    }
    fs::remove_all(dir_);
    fs::create_directory(dir_);
  }
}

// A folder second: each visible sheet with rows as a list of its name,
// made safe for both systems' file names, and never over a workbook.
TEST_F(EndToEndTest, ImportWritesEachSheetIntoAFolder) {
  const std::string book = readFile(kExports / "workbooks" / "openpyxl-lesson-book.xlsx");
  const std::string workbook = readFile(kExports / "workbooks" / "lo-clean.xlsx");
  put({{"book.xlsx", book}, {"lessons/Verben.txt", "old\tlist\n"}, {"lessons/_con.txt", workbook}});
  const Result result = import({"book.xlsx", "lessons"});
  EXPECT_EQ(text("book.xlsx(Lektion 1): read sheet 'Lektion 1' of 5\n"
                 "book.xlsx(Lektion 1):1: skipped a line starting with '#', a comment (--keep-hash keeps it)\n"
                 "book.xlsx(Lektion 1):2: skipped the column names\n"
                 "book.xlsx(Lektion 1):6: dropped invisible spaces (such as U+00A0) at cells' ends, from here on\n"
                 "book.xlsx(Lektion 1): 5 entries written to lessons/Lektion 1.txt\n"
                 "book.xlsx(Verben): read sheet 'Verben' of 5\n"
                 "book.xlsx(Verben): 2 entries written to lessons/Verben.txt (replaced lessons/Verben.txt)\n"
                 "book.xlsx(Fragen <neu> | alt): read sheet 'Fragen <neu> | alt' of 5\n"
                 "book.xlsx(Fragen <neu> | alt): written as Fragen _neu_ _ alt.txt, a name both Windows and Linux "
                 "take\n"
                 "book.xlsx(Fragen <neu> | alt): 1 entry written to lessons/Fragen _neu_ _ alt.txt\n"
                 "book.xlsx(leer): skipped: the sheet is empty\n"
                 "book.xlsx(con): read sheet 'con' of 5\n"
                 "book.xlsx(con): written as _con.txt, a name both Windows and Linux take\n"
                 "error: lessons/_con.txt is a workbook, not a list: left as it was\n"),
            result.out)
      << result.how;
  EXPECT_EQ(255, result.status);
  const Files expected = {{"book.xlsx", book},
                          {"lessons", "<directory>"},
                          {"lessons/Lektion 1.txt", text("Hund\tdog\nKatze\tcat\nStraße\tstreet\nMaus\tmouse\nHaus\thouse\n")},
                          {"lessons/Verben.txt", text("gehen\tto go\nsein\tto be\n")},
                          {"lessons/Fragen _neu_ _ alt.txt", text("Frage\tquestion\n")},
                          {"lessons/_con.txt", workbook}};
  EXPECT_EQ(expected, files());
  // An export is no workbook of sheets.
  put({{"lesson.csv", "chat,cat\n"}});
  const Result csv = import({"lesson.csv", "lessons"});
  EXPECT_EQ(text("error: lessons is a folder: give a list's name, or a workbook to write each of its sheets there\n"),
            csv.out);
  EXPECT_EQ(255, csv.status);
}

}  // namespace
