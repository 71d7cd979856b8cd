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
  std::FILE* readOnly = std::fopen(path.c_str(), "rb");
  ASSERT_NE(nullptr, readOnly);
  {
    Report out(readOnly);
    out.line({"lost"});
    EXPECT_FALSE(out.flush());
    EXPECT_FALSE(out.flush());
  }
  std::fclose(readOnly);
}

}  // namespace
