/*
 * Checks that lines come out complete and in order, that a failed write stays reported, and where
 * a long word is cut. The stream tests read back a temporary stream or write to one that refuses,
 * while the table of words needs no stream.
 */
#include "report.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

TEST(ReportTest, WritesLinesInOrder) {
  CapturedStream stream;
  Report out(stream.stream());
  out.line({"total ", "3", " words in file ", "l.txt"});
  out.lines("a\nb\n");
  out.line({});
  // Three times the limit, so this line bypasses the buffer. The lines around it are held, which
  // shows that the order survives the change of route.
  const std::string longLine(3 * Report::kMaxWriteBytes, 'x');
  out.line({longLine});
  out.line({"error: not enough memory - ", "l.txt"});
  EXPECT_TRUE(out.flush());
  EXPECT_EQ("total 3 words in file l.txt\na\nb\n\n" + longLine +
                "\nerror: not enough memory - l.txt\n",
            stream.text());
}

TEST(ReportTest, AFailedWriteIsAFailureFromThenOn) {
  const std::string path = tempPath("report_test.txt");
  writeFile(path, "");
  // Open for reading only, so the stream refuses every write.
  std::FILE* readOnly = std::fopen(path.c_str(), "rb");
  ASSERT_NE(nullptr, readOnly);
  {
    Report out(readOnly);
    // This short line is only held. The write is first tried, and fails, in flush().
    out.line({"lost"});
    EXPECT_FALSE(out.flush());
    // Nothing is held any more, yet the earlier failure still counts.
    EXPECT_FALSE(out.flush());
  }
  std::fclose(readOnly);
}

TEST(ReportTest, ShownWord) {
  const std::string a64(64, 'a');
  static const struct {
    std::string word;
    std::string shown;
  } cases[] = {
      {"", ""},
      {a64, a64},
      {a64 + "b", a64 + "... (65 bytes)"},
      {"Vater unser im Himmel, geheiligt werde dein Name, dein Reich komme, dein Wille geschehe",
       "Vater unser im Himmel, geheiligt werde dein Name, dein Reich kom... (87 bytes)"},
      // Byte 65 inside a character of two, three or four bytes: the cut ends
      // before it.
      {std::string(63, 'a') + "\xc3\xa9" + "z", std::string(63, 'a') + "... (66 bytes)"},
      {std::string(62, 'a') + "\xe2\x82\xac" + "z", std::string(62, 'a') + "... (66 bytes)"},
      {std::string(61, 'a') + "\xf0\x9f\x98\x80" + "z", std::string(61, 'a') + "... (66 bytes)"},
      // A character that ends at byte 64 stays whole.
      {std::string(62, 'a') + "\xc3\xa9" + "zz", std::string(62, 'a') + "\xc3\xa9... (66 bytes)"},
      // Continuation bytes with no start in reach: at most 3 bytes back.
      {std::string(60, 'a') + std::string(10, '\x80'), std::string(60, 'a') + "\x80... (70 bytes)"},
  };
  for (const auto& c : cases) {
    // The words hold bytes that are not valid text on their own, so a failure prints them escaped.
    EXPECT_EQ(c.shown, shownWord(c.word)) << ::testing::PrintToString(c.word);
  }
}

}  // namespace
