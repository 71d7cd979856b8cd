#include "atomic_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in),
                     std::istreambuf_iterator<char>());
}

TEST(AtomicFileTest, CreatesAndReplaces) {
  const std::string path = "atomic_file_test.out";
  std::remove(path.c_str());
  ASSERT_TRUE(writeFileAtomically(path, std::string("a\0b", 3), false));
  EXPECT_EQ(std::string("a\0b", 3), readFile(path));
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
  EXPECT_FALSE(writeFileAtomically("no-such-dir/out.bin", "x", false));
}

}  // namespace
