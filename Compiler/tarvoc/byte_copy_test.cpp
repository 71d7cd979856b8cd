/*
 * Holds copyBytes and sameBytes to exact results at every length from 0 to 40.
 */
#include "byte_copy.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every length across the size classes, with a difference at every place.
TEST(ByteCopyTest, EveryLengthAndPlace) {
  // Going past 32 reaches the plain memcpy branch too.
  for (std::size_t n = 0; n <= 40; ++n) {
    std::string source;
    for (std::size_t i = 0; i < n; ++i) source += static_cast<char>('a' + i % 26);
    // A guard character on each side shows any write outside the n bytes.
    std::string copy(n + 2, '#');
    copyBytes(&copy[1], source.data(), n);
    EXPECT_EQ("#" + source + "#", copy) << n;
    EXPECT_TRUE(sameBytes(source.data(), &copy[1], n)) << n;
    for (std::size_t i = 0; i < n; ++i) {
      std::string other = source;
      other[i] = '!';
      EXPECT_FALSE(sameBytes(source.data(), other.data(), n)) << n << " at " << i;
    }
  }
}

}  // namespace
