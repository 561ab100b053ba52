// The clock that stops a child which waits without working: 30 times its
// bound of processor time, and never beyond the time CTest gives the whole
// binary.

#include <gtest/gtest.h>

#include <unistd.h>

#include "process/DoneInChild.h"

namespace harlix::testing {
namespace {

struct ClockCase {
    unsigned processorSeconds;
    unsigned clockSeconds;
};

const ClockCase CLOCKS[] = {{1, 30}, {4, 120}, {20, 120}, {60, 120}};

class DoneInChildTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(DoneInChildTest, StopsAChildThatWaitsByTheClock) {
    const ClockCase clock = GetParam();
    expectDoneInChild(clock.processorSeconds, [clock] {
        // Cancels the clock, and tells how many seconds it had left.
        const unsigned left = alarm(0);
        return left <= clock.clockSeconds && left + 1 >= clock.clockSeconds;
    });
}

INSTANTIATE_TEST_SUITE_P(Bounds, DoneInChildTest, ::testing::ValuesIn(CLOCKS), [](const auto& info) {
    return std::to_string(info.param.processorSeconds) + "SecondsOfWork";
});

}  // namespace
}  // namespace harlix::testing
