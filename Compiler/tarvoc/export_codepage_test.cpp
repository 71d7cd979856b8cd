#include "export_codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Lessons as Excel's "Text" export writes them in each system's code page,
// the bytes built from the code pages' tables.
TEST(ExportCodePageTest, TheCodePageItsLettersFit) {
  static const struct {
    const char* name;
    std::string bytes;
    const char* page;
  } cases[] = {
      {"French in Windows-1252", "caf\xe9\tcoffee\n\xe9l\xe8ve\tpupil\nla for\xeat\tthe forest\n", "windows-1252"},
      {"German in Windows-1252", "M\xfc" "ller\tmiller\nStra\xdf" "e\tstreet\n\xc4pfel\tapples\n", "windows-1252"},
      {"Russian in Windows-1251", "\xcf\xf0\xe8\xe2\xe5\xf2\thello\n\xea\xee\xf8\xea\xe0\tcat\n\xf1\xee\xe1\xe0\xea\xe0\tdog\n",
       "windows-1251"},
      {"Russian in KOI8-R", "\xf0\xd2\xc9\xd7\xc5\xd4\thello\n\xcb\xcf\xdb\xcb\xc1\tcat\n\xd3\xcf\xc2\xc1\xcb\xc1\tdog\n",
       "koi8-r"},
      {"Russian in CP866", "\x8f\xe0\xa8\xa2\xa5\xe2\thello\n\xaa\xae\xe8\xaa\xa0\tcat\n\xe1\xae\xa1\xa0\xaa\xa0\tdog\n",
       "cp866"},
      {"Greek in Windows-1253", "\xca\xe1\xeb\xe7\xec\xdd\xf1\xe1\tgood morning\n\xe3\xDC\xf4\xe1\tcat\n\xf3\xea\xfd\xeb\xef\xf2\tdog\n",
       "windows-1253"},
      // Where Czech holds letters that Windows-1252 lacks (ť, Ź).
      {"Czech in Windows-1250", "\x9duk\tknock\n\x9a\x9d" "ava\tjuice\n\x8a" "koda\tpity\n\xe8\xe1p\tstork\n", "windows-1250"},
      {"French in Mac Roman", "caf\x8e\tcoffee\n\x8el\x8fve\tpupil\nla for\x90t\tthe forest\n", "mac-roman"},
  };
  for (const auto& c : cases) EXPECT_STREQ(c.page, guessCodePage(c.bytes, nullptr).page) << c.name;
  // Too few words to tell Greek from Cyrillic: the other is named.
  const CodePageGuess few = guessCodePage("\xe1\xe2\xe3\t\xe4\xe5\n", nullptr);
  EXPECT_STREQ("windows-1251", few.page);
  EXPECT_STREQ("windows-1253", few.close);
  EXPECT_STREQ("Cyrillic", few.script);
  // Russian words full of а, which Windows-1253 reads as ΰ, a letter no
  // Greek word is full of: no doubt left.
  const CodePageGuess russian =
      guessCodePage("\xea\xee\xf8\xea\xe0\tcat\n\xf1\xee\xe1\xe0\xea\xe0\tdog\n\xe4\xee\xec\thouse\n", nullptr);
  EXPECT_STREQ("windows-1251", russian.page);
  EXPECT_EQ(nullptr, russian.close);
  // A tie keeps the system's code page where there is one.
  EXPECT_STREQ("windows-1250", guessCodePage("caf\xe9\n", "windows-1250").page);
  EXPECT_STREQ("windows-1252", guessCodePage("caf\xe9\n", nullptr).page);
}

}  // namespace
