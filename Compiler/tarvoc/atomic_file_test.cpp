#include "atomic_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "test_support.h"

namespace {

bool writeFileAtomically(const std::string& path, const std::string& contents,
                         bool textMode) {
  AtomicFile file;
  return file.create(path, textMode).ok() &&
         std::fwrite(contents.data(), 1, contents.size(), file.stream()) == contents.size() &&
         file.commit().ok();
}

TEST(AtomicFileTest, CreatesAndReplaces) {
  const std::string path = tempPath("atomic_file_test.out");
  std::remove(path.c_str());
  // The explicit length keeps the zero byte: from the bare literal the string would stop after
  // "a".
  ASSERT_TRUE(writeFileAtomically(path, std::string("a\0b", 3), false));
  EXPECT_EQ(std::string("a\0b", 3), readFile(path));
  // Zero bytes written equals a size of zero, so empty contents still reach commit().
  ASSERT_TRUE(writeFileAtomically(path, "", false));
  EXPECT_EQ("", readFile(path));
  ASSERT_TRUE(writeFileAtomically(path, "x\ny\n", true));
#ifdef _WIN32
  EXPECT_EQ("x\r\ny\r\n", readFile(path));
#else
  EXPECT_EQ("x\ny\n", readFile(path));
#endif
  std::remove(path.c_str());
}

TEST(AtomicFileTest, FailsInAMissingDirectory) {
  EXPECT_FALSE(writeFileAtomically(tempPath("no-such-dir/out.bin"), "x", false));
}

}  // namespace
