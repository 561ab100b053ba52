// The stand-in's clock: steady, or stopped and moved by hand, never going back.

#include <chrono>

#include "StandInTest.h"

namespace standin::midi::test {
namespace {

using namespace std::chrono_literals;

using ClockTest = StandInTest;

TEST_F(ClockTest, AStoppedClockMovesOnlyByHand) {
    useManualClock();
    const Clock::time_point stopped = now();

    EXPECT_EQ(now(), stopped);
    advanceClock(250ms);
    EXPECT_EQ(now(), stopped + 250ms);
}

TEST_F(ClockTest, RunningAgainItNeverGoesBack) {
    useManualClock();
    advanceClock(1h);
    const Clock::time_point ahead = now();

    useSteadyClock();

    EXPECT_GE(now(), ahead);
    EXPECT_GE(now(), Clock::now() + 59min);
}

TEST_F(ClockTest, WorkDueLaterDoesNotKeepItBusy) {
    useManualClock();
    const MIDIEndpointRef source = addSource("DAW", "Harlix");

    deliver(source, {0xF0, 0xF7}, {.delay = 1h});

    waitUntilIdle();
}

}  // namespace
}  // namespace standin::midi::test
