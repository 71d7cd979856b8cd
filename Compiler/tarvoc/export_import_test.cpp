#include "export_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ExportImportTest, Lists) {
  static const struct {
    const char* name;
    std::string bytes;
    std::string list;
    bool doubt;
  } cases[] = {
      {"a plain list is copied", "chat\tcat\n\nle poisson\t\tfish\nFenster\n", "chat\tcat\n\nle poisson\t\tfish\nFenster\n",
       false},
      {"a cleaned list is copied", "chat\t\t\tcat\nchien\t\t\t\nvide\t\t\t\nmer\t\t\t\n", "chat\t\t\tcat\nchien\t\t\t\nvide\t\t\t\nmer\t\t\t\n",
       false},
      {"a sheet's cells", "chat\tcat\t\n\"dire \"\"oui\"\"\"\tto say \"yes\"\t\nle trou\t\tnote\nmer\tsea\t\n",
       "chat\tcat\ndire \"oui\"\tto say \"yes\"\nle trou\t\nmer\tsea\n", false},
      {"a sheet from column B", "\tchat\tcat\n\tchien\tdog\n\tmer\tsea\n", "chat\tcat\nchien\tdog\nmer\tsea\n", false},
      {"pandas' index and labels", "\tWord\tTranslation\n0\tchat\tcat\n1\tchien\tdog\n2\tmer\tsea\n",
       "chat\tcat\nchien\tdog\nmer\tsea\n", false},
      {"Miller's header blocks and escapes", "Word\tTranslation\nla\\nmer\tsea\n\nWord\tTranslation\nchat\tcat\n",
       "la mer\tsea\nchat\tcat\n", false},
      {"semicolons, quoted", "chat;\"cat; kitten\"\nchien;dog\n", "chat\tcat; kitten\nchien\tdog\n", false},
      {"an empty word is dropped", "chat\tcat\n\tcat\nchien\tdog\n", "chat\tcat\nchien\tdog\n", true},
      {"a code page's lost letters", "?\tcat\nch\xe9vre\tgoat\n", "?\tcat\nch\xc3\xa9vre\tgoat\n", true},
      {"... in a word", "l'?uf\tegg\nch\xe9vre\tgoat\n", "l'?uf\tegg\nch\xc3\xa9vre\tgoat\n", true},
      // No UTF-8 writer loses a letter: its question marks are text.
      {"UTF-8's question marks", "quoi ?\twhat\nqui ??\twho\n?\tquestion mark\n",
       "quoi ?\twhat\nqui ??\twho\n?\tquestion mark\n", false},
      {"Windows-1252", "caf\xe9\tcoffee\n\xe9t\xe9\tsummer\n", "caf\xc3\xa9\tcoffee\n\xc3\xa9t\xc3\xa9\tsummer\n", false},
  };
  for (const auto& c : cases) {
    const Imported imported = importExport(c.bytes, ImportOptions());
    EXPECT_TRUE(imported.ok) << c.name;
    EXPECT_EQ(c.list, imported.list) << c.name;
    EXPECT_EQ(c.doubt, imported.anyDoubt()) << c.name;
  }
}

// Importing what it wrote changes nothing.
TEST(ExportImportTest, ImportedTwice) {
  for (const std::string bytes : {"Word\tTranslation\n\"la\nmer\"\tsea\n\"a\tb\"\tx\n", "a,\"b,c\"\nd,e\n",
                                  "#html:true\nchat\tthe <b>cat</b>\n"}) {
    const Imported once = importExport(bytes, ImportOptions());
    EXPECT_EQ(once.list, importExport(once.list, ImportOptions()).list) << bytes;
  }
}

}  // namespace
