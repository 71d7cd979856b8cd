// Which single-byte code page an export without a byte order mark, and not
// UTF-8, was written in, judged by how its bytes read as letters: Excel's
// "Text" exports are in the system's ANSI code page (Windows-1251 on a
// Russian Windows, 1253 on a Greek one, 1250 in Central Europe), Excel for
// Mac writes Mac Roman, "Text (MS-DOS)" 437, 850 or 866.
#ifndef TARVOC_EXPORT_CODEPAGE_H_
#define TARVOC_EXPORT_CODEPAGE_H_

#include <string_view>

struct CodePageGuess {
  const char* page = "windows-1252";  // one of kCodePageNames
  const char* script = nullptr;       // "Cyrillic", "Greek", "Latin": what its letters are
  const char* close = nullptr;        // another code page that reads nearly as well, or nullptr
};

// The code page among those it knows in which `bytes` read best: where
// their bytes beyond ASCII are letters, each word keeps to one script, its
// case is as in words (all small, all capitals, or a capital first) and no
// symbol stands inside it. `preferred` (the system's own, or nullptr) wins
// a tie, else Windows-1252 does. A code page this system has no converter
// for is not tried.
CodePageGuess guessCodePage(std::string_view bytes, const char* preferred);

#endif  // TARVOC_EXPORT_CODEPAGE_H_
