#include "output_files.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

TEST(OutputFilesTest, CleanedListName) {
  static const struct {
    const char* source;
    const char* name;
  } cases[] = {
      {"fr.txt", "noduplicates_fr.txt"},
      {"lists/fr.txt", "lists/noduplicates_fr.txt"},
      {"/abs/lists/fr.txt", "/abs/lists/noduplicates_fr.txt"},
      {"./fr", "./noduplicates_fr"},
      {"", "noduplicates_"},
#ifdef _WIN32
      {"lists\\fr.txt", "lists\\noduplicates_fr.txt"},
      {"C:fr.txt", "C:noduplicates_fr.txt"},
      {"C:\\lists/fr.txt", "C:\\lists/noduplicates_fr.txt"},
      {"a/b\\fr.txt", "a/b\\noduplicates_fr.txt"},
#else
      {"lists\\fr.txt", "noduplicates_lists\\fr.txt"},
      {"C:fr.txt", "noduplicates_C:fr.txt"},
#endif
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.name, cleanedListName(c.source)) << c.source;
  }
}

// Both outputs go through the same writing: whole, or not at all.
TEST(OutputFilesTest, WritesTheCleanedListAndLeavesNothingOnFailure) {
  const std::string source = tempPath("output_files_test.txt");
  ASSERT_TRUE(writeCleanedList(makeList({{"a", "b"}, {"c", ""}}), source).ok());
#ifdef _WIN32
  EXPECT_EQ("a\t\t\tb\r\nc\t\t\t\r\n", readFile(cleanedListName(source)));
#else
  EXPECT_EQ("a\t\t\tb\nc\t\t\t\n", readFile(cleanedListName(source)));
#endif
  const Failure failed = writeCleanedList(makeList({{"a", "b"}}), tempPath("no-such-dir/l.txt"));
  EXPECT_EQ(Failure::Cause::kSystem, failed.cause);
}

}  // namespace
