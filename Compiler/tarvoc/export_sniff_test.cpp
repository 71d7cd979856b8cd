#include "export_sniff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string shown(std::string_view s) { return ::testing::PrintToString(std::string(s)); }

TEST(ExportSniffTest, Delimiter) {
  const auto of = [](std::size_t lines, std::size_t withoutTab, std::size_t commas, std::size_t semicolons) {
    DelimiterCounts counts;
    counts.lines = lines;
    counts.noTabAtCommas = counts.noTabAtSemicolons = withoutTab;
    counts.withComma = commas;
    counts.withSemicolon = semicolons;
    return counts.delimiter();
  };
  EXPECT_EQ('\t', of(4, 0, 4, 0));
  EXPECT_EQ(',', of(4, 3, 3, 0));
  EXPECT_EQ(';', of(4, 3, 3, 4));
  EXPECT_EQ('\t', of(4, 2, 3, 0));
  // Judged on the rows as they read: quoted commas and TABs are the cells'.
  ImportOptions options;
  EXPECT_EQ(',', sniffDelimiter({"12\" ruler,Lineal", "la maison,the house", "le chat,the cat", "le chien,the dog"},
                                options));
  EXPECT_EQ(',', sniffDelimiter({"a,\"x\ty\"", "b,\"p\tq\"", "c,\"r\ts\""}, options));
  EXPECT_EQ('\t', sniffDelimiter({"\"a,b\"\tx", "\"c,d\"\ty", "e\tf"}, options));
  // A quote that never closes leaves the rows after it to be judged.
  EXPECT_EQ(',', sniffDelimiter({"\"open,x", "la maison,the house", "le chat,the cat"}, options));
}

TEST(ExportSniffTest, SemicolonRows) {
  static const struct {
    std::vector<std::string_view> lines;
    char separator;
  } cases[] = {
      {{"chat\tcat;chien\tdog;mer\tsea"}, '\t'},
      {{"chat,cat;chien,dog;mer,sea;"}, ','},
      {{"chat\tcat;chien\tdog", "mer\tsea;pain\tbread"}, '\t'},
      // A list with a ';' in its cells, rows of their own.
      {{"chat\tcat; kitten", "chien\tdog", "mer\tsea"}, '\0'},
      {{"\"a;b\"\tx;c\ty;d\tz"}, '\0'},
      {{"a\tb;c"}, '\0'},
  };
  for (const auto& c : cases) EXPECT_EQ(c.separator, semicolonRows(c.lines)) << shown(c.lines[0]);
}

// Each exporter's dialect as its bytes show it: "d q e" for the delimiter
// (T for TAB), the quote and the escape ('-' for none).
TEST(ExportSniffTest, Dialects) {
  static const struct {
    const char* name;
    const char* text;
    const char* dialect;
  } cases[] = {
      {"plain", "chat\tcat\nchien\tdog\n", "T \" -"},
      {"doubled quotes", "\"dire \"\"oui\"\"\"\tsay yes\nchat\tcat\n", "T \" -"},
      {"R's and csv-stringify's backslashes", "\"dire \\\"oui\\\"\",\"say\"\n\"chat\",\"cat\"\n", ", \" \\"},
      // An empty quoted cell is no doubled quote.
      {"R's empty cells", "\"1\"\t\"\"\t\"x \\\"y\\\"\"\n\"2\"\t\"a\"\t\"b\"\n", "T \" \\"},
      // A backslash escaped is no escape of the quote after it.
      {"a path", "\"C:\\\\\"\tdir\nchat\tcat\n", "T \" -"},
      {"Ruby's quote", "'la maison\nbleue'\thouse\n'a\tb'\tx\n\t'l''orphelin'\n", "T ' -"},
      {"Perl's quote and escape", "'say \"\"hi\"\"'\tx\n'un, deux'\ty\n", "T ' \""},
      {"apostrophes", "l'eau\twater\n'til\tuntil\nrock 'n' roll\tx\n", "T \" -"},
      {"one quoted word", "'hello'\tbonjour\nchat\tcat\n", "T \" -"},
      {"pipes", "chat|cat\nchien|dog\nun, deux|one two\n", "| \" -"},
      {"pipes among TABs", "a|b\tx\nc\ty\nd|e\tz\n", "T \" -"},
  };
  for (const auto& c : cases) {
    std::vector<std::string_view> lines;
    const std::string_view text = c.text;
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t lf = std::min(text.find('\n', start), text.size());
      lines.push_back(text.substr(start, lf - start));
      start = lf + 1;
    }
    const Dialect d = sniffDialect(text, lines, ImportOptions());
    const std::string got = std::string(1, d.delimiter == '\t' ? 'T' : d.delimiter) + " " + d.quote + " " +
                            (d.escape == '\0' ? '-' : d.escape);
    EXPECT_EQ(c.dialect, got) << c.name << ": " << shown(c.text);
  }
}



// The form of a text, each field as sniffForm decides it, in one line:
// layout, word and translation columns, width/filled, escapes, markup and
// its line, then each row's kind (e entry, - empty, h header, u unclosed,
// # comment, n names, t title).
std::string formOf(std::string_view text, const ImportOptions& options = ImportOptions()) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) lf = text.size();
    lines.push_back(text.substr(start, lf - start));
    start = lf + 1;
  }
  const Dialect dialect = sniffDialect(text, lines, options);
  RowReader rows(dialect, RowReader::kCells, true);
  for (std::size_t i = 0; i < lines.size(); ++i) rows.feed(lines[i], i + 1);
  rows.finish();
  const ExportForm form = sniffForm(text, lines, rows, dialect, options);
  static const char* const kLayouts[] = {"sheet", "own", "own fields", "typed", "fixed"};
  static const char* const kMarkup[] = {"", " markup declared", " markup found"};
  std::string s = std::string(kLayouts[form.layout]) + " " + std::string(1, form.delimiter == '\t' ? 'T' : form.delimiter);
  if (form.layout == ExportForm::kFixedWidth) return s + " at " + std::to_string(form.column);
  if (form.layout != ExportForm::kSheet) return s;
  s += " " + std::to_string(form.word + 1) + "," + std::to_string(form.translation + 1) + " " +
       std::to_string(form.width) + "/" + std::to_string(form.usualFilled) + (form.escapes ? " escapes" : "") +
       kMarkup[form.markup] + (form.markup != ExportForm::kNoMarkup ? "@" + std::to_string(form.markupLine) : "") + " ";
  static const char kKinds[] = {'e', '-', 'h', 'h', 'u', '#', 'n', 't'};
  for (const RowKind kind : form.kinds) s += kKinds[static_cast<int>(kind)];
  return s;
}

TEST(ExportSniffTest, Form) {
  static const struct {
    const char* text;
    const char* form;
  } cases[] = {
      {"chat\tcat\n\nle poisson\t\tfish\n", "own T"},
      {"Word\tTranslation\nchat\tcat\n# two\nchien\tdog\n", "sheet T 1,2 2/2 ne#e"},
      {"\tchat\tcat\n\tchien\tdog\n\tmer\tsea\n", "sheet T 2,3 3/2 eee"},
      {"\tWord\tTranslation\n0\tchat\tcat\n1\tchien\tdog\n", "sheet T 2,3 3/3 nee"},
      // pandas' labels that are the sheet's first entry, as read_csv took it.
      {"\tchat\tcat\n0\tchien\tdog\n1\tmer\tsea\n", "sheet T 2,3 3/3 eee"},
      {"\t0\t1\n0\tchat\tcat\n1\tchien\tdog\n", "sheet T 2,3 3/3 nee"},
      {"#separator:tab\n#html:true\n#guid column:1\nx\tchat\t<b>cat</b>\n", "sheet T 2,3 3/3 markup declared@2 hhhe"},
      {"mer,sea\nchat,\"a <br>cat\"\n", "sheet , 1,2 2/2 markup found@2 ee"},
      {"la\\nmer;sea\nchat;cat\n", "sheet ; 1,2 2/2 escapes ee"},
      {"a,b\n\"open,x\nc,d\n", "sheet , 1,2 2/2 eue"},
      {"Word\tTranslation\nchat\tcat\n\nWord\tTranslation\nchien\tdog\n", "sheet T 1,2 2/2 ne-ne"},
      // A title above the table, before a blank row or the column names.
      {"Le\xc3\xa7on 4 \xe2\x80\x93 \xc3\xa0 table !\n\nchat\tcat\nchien\tdog\n", "sheet T 1,2 2/2 t-ee"},
      {"Lesson 4\nWord\tTranslation\nchat\tcat\nchien\tdog\n", "sheet T 1,2 2/2 tnee"},
      {"Fenster\nchat\tcat\nchien\tdog\n", "sheet T 1,2 2/2 eee"},
      // A teacher's numbering, and units.
      {"1.\tchat\tcat\n2.\tchien\tdog\n3.\tmer\tsea\n", "sheet T 2,3 3/3 eee"},
      {"U1\tchat\tcat\nU1\tchien\tdog\nU1\tmer\tsea\nU2\tpain\tbread\nU2\tlait\tmilk\nU2\tsel\tsalt\n",
       "sheet T 2,3 3/3 eeeeee"},
      // SheetJS' prn: the columns as spaces align them, in characters.
      {"chat       cat\nchien      dog\nb\xc3\xa9" "b\xc3\xa9       baby\ndie Stra\xc3\x9f" "e the street\n", "fixed T at 11"},
      // Words apart by one space are no columns; nor lines with a TAB.
      {"le chat noir\nla mer bleue\nun pain dur\n", "own T"},
      {"chat       cat\nchien\tdog\nmer        sea\n", "sheet T 1,2 1/1 eee"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.form, formOf(c.text)) << shown(c.text);
  ImportOptions columns;
  columns.wordColumn = 2;
  columns.translationColumn = 1;
  EXPECT_EQ("own fields T", formOf("chat\t\tcat\nchien\tdog\nmer\t\t\tsea\n", columns));
  EXPECT_EQ("sheet , 2,1 2/2 ee", formOf("chat,cat\nchien,dog\n", columns));
}


}  // namespace
