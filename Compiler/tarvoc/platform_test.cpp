#include "platform.h"

#include <gtest/gtest.h>

#include <atomic>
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

// Every index runs once, whether or not a thread is free for it: more jobs
// than threads, calls between runBoth calls, and calls from inside a job.
TEST(PlatformTest, RunAllRunsEveryJobOnce) {
  for (std::size_t count : {0, 1, 2, 8, 11}) {
    for (int call = 0; call < 100; ++call) {
      std::atomic<int> ran[11] = {};
      platform::runAll(count, [&ran](std::size_t k) { ++ran[k]; });
      for (std::size_t k = 0; k < 11; ++k) {
        ASSERT_EQ(k < count ? 1 : 0, ran[k].load()) << count << " jobs, job " << k;
      }
      platform::runBoth([] {}, [] {});
    }
  }
  std::atomic<int> nested[4][4] = {};
  platform::runAll(4, [&nested](std::size_t outer) {
    platform::runAll(4, [&nested, outer](std::size_t inner) { ++nested[outer][inner]; });
  });
  for (int outer = 0; outer < 4; ++outer) {
    for (int inner = 0; inner < 4; ++inner) EXPECT_EQ(1, nested[outer][inner].load());
  }
}

}  // namespace
