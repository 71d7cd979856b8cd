/*
 * Checks blank trimming and field splitting, first on fixed cases and then against a second scan.
 * The field table gives both position and bytes, so findFieldStart and getField must agree on
 * where a field begins. The random test compares them with plainFieldStart, which shares no code
 * with either.
 */
#include "text_fields.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace {

// Shows control bytes so a failing case can be read off the output.
std::string escaped(std::string_view s) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  // Unsigned, so that a byte of 0x80 or above gives a kHex index of 0 to 15; a negative char would
  // index before the array.
  for (unsigned char c : s) {
    if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c >= 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return "'" + out + "'";
}

TEST(TextFieldsTest, TrimBlanks) {
  // Inputs holding a NUL are built with an explicit length, since a plain literal would end at it.
  // The NUL is no blank, so trimming "x", NUL, space stops after two bytes.
  static const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"", ""},
      {" \t\r\n", ""},
      {"\a\b\f\n\r\t\v ", ""},
      {"\aword\v", "word"},
      {"a b", "a b"},
      {std::string("x\0 ", 3), std::string("x\0", 2)},
      {std::string("\0", 1), std::string("\0", 1)},
      {"\r\x80\xff\r", "\x80\xff"},
      {"  cat \t\t  chat  ", "cat \t\t  chat"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.out, trimBlanks(c.in)) << "input " << escaped(c.in);
  }
  // An int counter, as an unsigned char would wrap from 255 to 0 and never end the loop.
  for (int c = 0; c < 256; ++c) {
    const bool blank = std::string_view(" \a\b\f\n\r\t\v").find(static_cast<char>(c)) !=
                       std::string_view::npos;
    EXPECT_EQ(blank, isBlank(static_cast<char>(c))) << c;
  }
}

TEST(TextFieldsTest, Fields) {
  // A field of blanks counts as a field here: " " between two TABs is field 2, left untrimmed.
  static const struct {
    std::string line;
    std::size_t n;
    std::size_t start;
    std::string field;
  } cases[] = {
      {"a\t\t\tb", 1, 0, "a"},
      {"a\t\t\tb", 2, 4, "b"},
      {"a", 2, std::string::npos, ""},
      {"a\t", 2, std::string::npos, ""},
      {"\t\tx\ty", 1, 2, "x"},
      {"\t\tx\ty", 2, 4, "y"},
      {"a\tb\tc", 3, 4, "c"},
      {"a\tb\tc", 4, std::string::npos, ""},
      {"", 1, std::string::npos, ""},
      {"a b\tc", 1, 0, "a b"},
      {"a\t \tb", 2, 2, " "},
      {"abc", 0, std::string::npos, ""},
      {"\t\t", 1, std::string::npos, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.start, findFieldStart("\t", c.line, c.n))
        << "field " << c.n << " of " << escaped(c.line);
    EXPECT_EQ(c.field, getField("\t", c.n, c.line))
        << "field " << c.n << " of " << escaped(c.line);
  }
}

TEST(TextFieldsTest, EveryByteOfTheSetDelimits) {
  // The fields are a, b and c, at 1, 4 and 7.
  EXPECT_EQ("c", getField(",;", 3, ";a,,b;;c,"));
  EXPECT_EQ(std::string_view("b\0", 2), getField(" ", 2, std::string_view("a b\0", 4)));
}

// The field scan in its plain form, with the library's searches for any
// byte of a set.
std::size_t plainFieldStart(std::string_view delimiters, std::string_view s, std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t count = 0; count < n; ++count) {
    // A pos of npos from the search below makes this one return npos too, which ends the scan.
    pos = s.find_first_not_of(delimiters, pos);
    if (pos == std::string_view::npos || count + 1 == n) return pos;
    pos = s.find_first_of(delimiters, pos);
  }
  return std::string_view::npos;
}

TEST(TextFieldsTest, FieldsMatchThePlainScan) {
  // The fixed seed gives the same lines on every run, so a failure can be repeated.
  std::mt19937 random(31);
  for (const std::string_view delimiters : {"\t", ",;", " \t"}) {
    for (int round = 0; round < 2000; ++round) {
      std::string line(random() % 12, ' ');
      for (char& c : line) c = "ab\t ,;"[random() % 6];
      for (std::size_t n = 0; n < 5; ++n) {
        const std::size_t start = plainFieldStart(delimiters, line, n);
        // A missing field needs its own case, because substr throws when the position is past the
        // end.
        const std::string_view rest =
            start == std::string_view::npos ? std::string_view() : std::string_view(line).substr(start);
        EXPECT_EQ(start, findFieldStart(delimiters, line, n))
            << "field " << n << " of " << escaped(line) << " by " << escaped(delimiters);
        EXPECT_EQ(rest.substr(0, rest.find_first_of(delimiters)), getField(delimiters, n, line))
            << "field " << n << " of " << escaped(line) << " by " << escaped(delimiters);
      }
    }
  }
}

}  // namespace
