#include "export_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform.h"

namespace {

std::string shown(std::string_view s) { return ::testing::PrintToString(std::string(s)); }

TEST(ExportTextTest, Utf8) {
  static const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain", true},
      {"caf\xc3\xa9", true},
      {"\xe2\x82\xac", true},              // U+20AC
      {"\xf0\x9f\x98\x80", true},          // U+1F600
      {"\xf4\x8f\xbf\xbf", true},          // U+10FFFF
      {"\xed\x9f\xbf", true},              // U+D7FF
      {"caf\xe9", false},                  // Latin-1
      {"\xc0\xaf", false},                 // overlong '/'
      {"\xc1\xbf", false},                 // overlong
      {"\xe0\x9f\xbf", false},             // overlong three bytes
      {"\xf0\x8f\xbf\xbf", false},         // overlong four bytes
      {"\xed\xa0\x80", false},             // surrogate U+D800
      {"\xf4\x90\x80\x80", false},         // U+110000
      {"\xf5\x80\x80\x80", false},
      {"\xc3", false},                     // cut short
      {"\xe2\x82", false},
      {"\x80", false},                     // continuation alone
      {"\xc3\x28", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.valid, isValidUtf8(c.text)) << ::testing::PrintToString(std::string(c.text));
  }
}

TEST(ExportTextTest, Decode) {
  static const struct {
    std::string bytes;
    const char* codePage;
    const char* text;
    const char* readAs;
  } cases[] = {
      {"chat\tcat\n", nullptr, "chat\tcat\n", "UTF-8"},
      {"\xef\xbb\xbf" "caf\xc3\xa9\n", nullptr, "caf\xc3\xa9\n", "UTF-8 (its byte order mark)"},
      {"caf\xe9\t\x80\n", nullptr, "caf\xc3\xa9\t\xe2\x82\xac\n", "Windows-1252 (it is not UTF-8)"},
      // Undefined in Windows-1252, a letter in Windows-1251.
      {"\x81\n", nullptr, "\xd0\x83\n", "Windows-1251 (its letters are Cyrillic words; --encoding to choose another)"},
      {"\xcf\xf0\xe8\xe2\xe5\xf2\thello\n", nullptr, "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\thello\n",
       "Windows-1251 (its letters are Cyrillic words; --encoding to choose another)"},
      // Mostly UTF-8: a run of bytes that are no UTF-8 is one U+FFFD.
      {"caf\xc3\xa9\nbad\xff\xfe!\nna\xc3\xafve\n", nullptr, "caf\xc3\xa9\nbad\xef\xbf\xbd!\nna\xc3\xafve\n", "UTF-8"},
      {"\xc3\xa9t\xc3\xa9\nna\xc3\xafve\ncut \xc3", nullptr, "\xc3\xa9t\xc3\xa9\nna\xc3\xafve\ncut \xef\xbf\xbd", "UTF-8"},
      // Half and half is not mostly.
      {"caf\xc3\xa9\ncaf\xe9\n", nullptr, "caf\xc3\x83\xc2\xa9\ncaf\xc3\xa9\n", "Windows-1252 (it is not UTF-8)"},
      {std::string("\xff\xfe" "a\0\t\0\x3d\xd8\x00\xde\n\0", 12), nullptr, "a\t\xf0\x9f\x98\x80\n",
       "UTF-16 LE (its byte order mark)"},
      {std::string("\xfe\xff\0a\0\t\0b", 8), nullptr, "a\tb", "UTF-16 BE (its byte order mark)"},
      {std::string("a\0\t\0b\0\n\0", 8), nullptr, "a\tb\n", "UTF-16 LE (no byte order mark)"},
      {std::string("\xff\xfe\0\0" "a\0\0\0", 8), nullptr, "a", "UTF-32 LE (its byte order mark)"},
      // A lone surrogate, and a unit cut short, which is left out.
      {std::string("\xff\xfe\x00\xd8" "a", 5), nullptr, "\xef\xbf\xbd", "UTF-16 LE (its byte order mark)"},
      {"caf\xc3\xa9", "UTF8", "caf\xc3\xa9", "UTF-8 (--encoding)"},
      {"caf\xe9", "utf-8", "caf\xef\xbf\xbd", "UTF-8 (--encoding)"},
      {"\xeb\xef\xf4\n", "koi8-r", "\xd0\x9a\xd0\x9e\xd0\xa2\n", "KOI8-R (--encoding)"},
      // A named code page holds even for bytes that are valid UTF-8.
      {"\xc3\xa9", "windows-1252", "\xc3\x83\xc2\xa9", "WINDOWS-1252 (--encoding)"},
      {"\x82", "cp437", "\xc3\xa9", "CP437 (--encoding)"},
      {"\x8e", "mac-roman", "\xc3\xa9", "MAC-ROMAN (--encoding)"},
  };
  for (const auto& c : cases) {
    const DecodedExport d = decodeExport(c.bytes, c.codePage == nullptr ? nullptr : codePageNamed(c.codePage));
    EXPECT_TRUE(d.ok) << shown(c.bytes);
    EXPECT_EQ(c.text, d.text()) << shown(c.bytes);
    EXPECT_EQ(c.readAs, d.readAs) << shown(c.bytes);
  }
  for (std::size_t i = 0; i < kCodePageCount; ++i) {
    // Every name the user may give reads, but for the three that Windows
    // has no converter for.
    const std::string name = kCodePageNames[i];
    const bool windowsLacks = name == "iso-8859-10" || name == "iso-8859-14" || name == "iso-8859-16";
    EXPECT_EQ(!(windowsLacks && platform::kLineEnd == "\r\n"), decodeExport("\xe9", kCodePageNames[i]).ok) << name;
    // No text holds a C1 control, whatever the system's table gives.
    for (unsigned byte = 0x80; byte < 0xa0; ++byte) {
      const DecodedExport d = decodeExport(std::string(1, static_cast<char>(byte)), kCodePageNames[i]);
      if (!d.ok) continue;
      const bool c1 = d.text().size() == 2 && d.text()[0] == '\xc2' && static_cast<unsigned char>(d.text()[1]) < 0xa0;
      EXPECT_FALSE(c1) << name << " " << byte;
      if (name == "iso-8859-1") {
        EXPECT_EQ("\xef\xbf\xbd", d.text()) << byte;
      }
    }
  }
}

// Each character that the bytes do not make is a U+FFFD whose place the
// report names, with what the bytes were.
TEST(ExportTextTest, WhatIsNoCharacter) {
  static const struct {
    std::string bytes;
    const char* codePage;
    std::vector<std::size_t> replaced;
    const char* what;
    bool cutShort;
  } cases[] = {
      {"ok\nbad\xff\n\xc3\xa9\n\xc3\xa9\n", nullptr, {6}, "not valid UTF-8: read with U+FFFD for the bytes that are no character",
       false},
      {"a\x81" "b", "windows-1252", {1}, "a byte that Windows-1252 has no character for: read as U+FFFD", false},
      {std::string("\xff\xfe" "a\0\x00\xd8\n\0", 8), nullptr, {1},
       "not valid UTF-16: read with U+FFFD for a lone surrogate or a value past U+10FFFF", false},
      {std::string("\xff\xfe\0\0" "a\0\0\0\0\0\x11\0", 12), nullptr, {1},
       "not valid UTF-32: read with U+FFFD for a lone surrogate or a value past U+10FFFF", false},
      {std::string("\xff\xfe" "a\0b\0c", 7), nullptr, {}, nullptr, true},
  };
  for (const auto& c : cases) {
    const DecodedExport d = decodeExport(c.bytes, c.codePage);
    EXPECT_EQ(c.replaced, d.replaced) << shown(c.bytes);
    if (c.what != nullptr) {
      EXPECT_EQ(c.what, d.replacedWhat) << shown(c.bytes);
    }
    EXPECT_EQ(c.cutShort, d.cutShort) << shown(c.bytes);
  }
}

TEST(ExportTextTest, CodePageNames) {
  static const struct {
    const char* given;
    const char* page;
  } cases[] = {
      {"windows-1251", "windows-1251"}, {"CP1251", "windows-1251"}, {"win-1250", "windows-1250"},
      {"Windows1253", "windows-1253"},  {"1252", "windows-1252"},   {"latin1", "iso-8859-1"},
      {"Latin-9", "iso-8859-15"},       {"ISO8859-2", "iso-8859-2"}, {"iso_8859-5", "iso-8859-5"},
      {"KOI8R", "koi8-r"},              {"macintosh", "mac-roman"}, {"MacRoman", "mac-roman"},
      {"IBM866", "cp866"},              {"850", "cp850"},           {"utf8", "utf-8"},
      {"UTF-8", "utf-8"},               {"klingon", nullptr},       {"cp", nullptr},
      {"windows-9999", nullptr},        {"", nullptr},
  };
  for (const auto& c : cases) {
    const char* page = codePageNamed(c.given);
    EXPECT_EQ(c.page == nullptr, page == nullptr) << c.given;
    if (c.page != nullptr && page != nullptr) {
      EXPECT_STREQ(c.page, page) << c.given;
    }
  }
}

TEST(ExportTextTest, Lines) {
  static const struct {
    const char* text;
    LineEnds ends;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\nb\r\nc", LineEnds::kLf, {"a", "b", "c"}},
      {"a\rb\r\nc\n", LineEnds::kLf, {"a\rb", "c"}},
      {"a\rb\r\nc\r", LineEnds::kCr, {"a", "b", "c"}},
      {"a\r\r\nb", LineEnds::kCr, {"a", "", "b"}},
      {"\n\n", LineEnds::kLf, {"", ""}},
      {"a\tb\r\nla\nmer\tsea\r\nc\td\r\n", LineEnds::kCrLf, {"a\tb", "la", "mer\tsea", "c\td"}},
  };
  for (const auto& c : cases) {
    const std::vector<std::string_view> lines = linesOf(c.text, c.ends);
    EXPECT_EQ(c.lines, std::vector<std::string>(lines.begin(), lines.end())) << shown(c.text);
  }
  // Rows end in CR LF: an LF alone is inside a cell.
  const std::string_view crlf = "a\tb\r\nla\nmer\tsea\r\n";
  const std::vector<std::string_view> lines = linesOf(crlf, LineEnds::kCrLf);
  EXPECT_FALSE(endsInLoneLf(lines[0], crlf));
  EXPECT_TRUE(endsInLoneLf(lines[1], crlf));
  EXPECT_FALSE(endsInLoneLf(lines[2], crlf));
  EXPECT_EQ(LineEnds::kLf, lineEndsOf("a\nb\r\nc\n"));
  EXPECT_EQ(LineEnds::kCr, lineEndsOf("a\rb\rc\n"));
  EXPECT_EQ(LineEnds::kCrLf, lineEndsOf("a\r\nb\nc\r\nd\r\n"));
  EXPECT_EQ(LineEnds::kLf, lineEndsOf("a\r\nb\nc\nd\r\n"));
}

}  // namespace
