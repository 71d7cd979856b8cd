// For the tests: equal sequences, or where two that are too long to print
// whole first differ. Header-only, for the unit and end-to-end suites alike.
#ifndef TARVOC_FIRST_DIFFERENCE_H_
#define TARVOC_FIRST_DIFFERENCE_H_

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>

// Use as EXPECT_TRUE(sameSequence(expected, actual)).
template <typename Expected, typename Actual>
::testing::AssertionResult sameSequence(const Expected& expected, const Actual& actual) {
  auto e = std::begin(expected);
  auto a = std::begin(actual);
  for (std::size_t i = 0;; ++e, ++a, ++i) {
    const bool expectedEnds = e == std::end(expected);
    const bool actualEnds = a == std::end(actual);
    if (expectedEnds && actualEnds) return ::testing::AssertionSuccess();
    if (expectedEnds || actualEnds) {
      return ::testing::AssertionFailure() << "at element " << i << " only the "
                                           << (expectedEnds ? "actual" : "expected") << " one goes on, with "
                                           << ::testing::PrintToString(expectedEnds ? *a : *e);
    }
    if (!(*e == *a)) {
      return ::testing::AssertionFailure() << "element " << i << " differs: expected "
                                           << ::testing::PrintToString(*e) << ", got " << ::testing::PrintToString(*a);
    }
  }
}

#endif  // TARVOC_FIRST_DIFFERENCE_H_
