#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <unistd.h>

namespace harlix::testing {

// Runs `work` in a child stopped by an alarm after `seconds`, and expects the
// child to end by itself with `work` answering true: work that crashes, loops
// or takes the seconds a backend took fails its own test, not the suite.
inline void expectDoneInChild(unsigned seconds, const std::function<bool()>& work) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
            {
                alarm(seconds);
                std::_Exit(work() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
}

}  // namespace harlix::testing
