#pragma once

#include <gtest/gtest.h>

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
[[noreturn]] inline void doWorkWithin(unsigned seconds, const std::function<bool()>& work) {
    constexpr unsigned WAITING_TIMES_WORKING = 30;
    const rlimit processorTime{seconds, seconds + 1};
    setrlimit(RLIMIT_CPU, &processorTime);
    alarm(seconds * WAITING_TIMES_WORKING);
    std::_Exit(work() ? 0 : 1);
}

inline void expectDoneInChild(unsigned seconds, const std::function<bool()>& work) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(doWorkWithin(seconds, work), ::testing::ExitedWithCode(0), "");
}

}  // namespace harlix::testing
