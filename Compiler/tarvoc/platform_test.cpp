#include "platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Each call hands a job over and takes it back: a job lost or run twice
// shows in the counts, and a hand-over that misses its wake-up hangs.
TEST(PlatformTest, RunBothRunsEachJobOnce) {
  int first = 0;
  int second = 0;
  for (int call = 1; call <= 2000; ++call) {
    platform::runBoth([&first] { ++first; }, [&second] { ++second; });
    ASSERT_EQ(call, first);
    ASSERT_EQ(call, second);
    // Now and then long enough apart for a waiting thread to go to sleep.
    if (call % 500 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

TEST(PlatformTest, RunBothFromInsideAJobRunsItsOwnJobs) {
  int ran[4] = {0, 0, 0, 0};
  platform::runBoth(
      [&ran] { platform::runBoth([&ran] { ++ran[0]; }, [&ran] { ++ran[1]; }); },
      [&ran] { platform::runBoth([&ran] { ++ran[2]; }, [&ran] { ++ran[3]; }); });
  for (int job = 0; job < 4; ++job) EXPECT_EQ(1, ran[job]) << "job " << job;
}

}  // namespace
