// The watchdog of the bounded waits, through waits that end in time: most
// waits of the tests end long before their bound, and the watchdog must keep
// watching those that remain (a fault here shows in the sanitizer build).

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "threads/BoundedWaits.h"

namespace {

using namespace harlix::testing;

// Each wait ends while the watchdog sleeps until its bound: the wait it slept
// for is gone when it wakes.
TEST(BoundedWaits, WaitsEndingWhileTheWatchdogSleepsOnThem) {
    int ended = 0;
    for (int wait = 0; wait < 200; ++wait) {
        ended += withinBound("a short sleep", [] {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            return 1;
        });
    }
    EXPECT_EQ(ended, 200);
}

}  // namespace
