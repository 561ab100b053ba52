#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include <sys/resource.h>
#include <unistd.h>

namespace harlix::testing {

// Runs `work` in a child stopped once it has spent `seconds` of processor
// time, and expects the child to end by itself with `work` answering true:
// work that crashes, loops or takes the seconds a backend took fails its own
// test, not the suite. The bound counts the child's own processor time, so
// that a loaded machine, which slows the child down, cannot fail it; a child
// that waits without working is stopped by the clock, far later.
//
// The clock stops it within the time CTest gives the whole binary, all its
// tests and their children (HARLIX_TEST_TIMEOUT, 300 s, in
// cmake/HarlixTesting.cmake), so that it fails its own test by name: after
// 30 times its processor time, and 120 s at the most. That is still twice
// what the longest bound, 20 s of processor time, takes a child that gets a
// third of a core, on a machine loaded to twice its cores.
constexpr unsigned WAITING_TIMES_WORKING = 30;
constexpr unsigned LONGEST_WAIT_SECONDS = 120;

[[noreturn]] inline void doWorkWithin(unsigned seconds, const std::function<bool()>& work) {
    const rlimit processorTime{seconds, seconds + 1};
    setrlimit(RLIMIT_CPU, &processorTime);
    alarm(std::min(seconds * WAITING_TIMES_WORKING, LONGEST_WAIT_SECONDS));
    std::_Exit(work() ? 0 : 1);
}

inline void expectDoneInChild(unsigned seconds, const std::function<bool()>& work) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(doWorkWithin(seconds, work), ::testing::ExitedWithCode(0), "");
}

}  // namespace harlix::testing
