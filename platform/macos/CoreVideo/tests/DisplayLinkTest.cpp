// Display links: creation for the attached displays, ticks at whole refresh
// periods of the clock, one thread per started link, and stops that wait for
// that thread.

#include <CoreVideo/CoreVideo.h>
#include <gtest/gtest.h>
#include <standin/CoreGraphicsControl.h>
#include <standin/CoreVideoControl.h>
#include <standin/FoundationClock.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "threads/ThreadNames.h"

namespace {

using harlix::testing::threadsNamed;

// Rates whose periods are exact in binary: 1/64 and 1/128 of a second.
constexpr CGDirectDisplayID SLOW_DISPLAY = 5;
constexpr CGDirectDisplayID FAST_DISPLAY = 7;

// The refreshes the handler was called for, as the nanoseconds of inNow and
// inOutputTime.
class Recorder {
public:
    struct Call {
        std::uint64_t now;
        std::uint64_t output;
        bool operator==(const Call&) const = default;
    };

    CVDisplayLinkOutputHandler handler() {
        return [this](CVDisplayLinkRef link, const CVTimeStamp* now, const CVTimeStamp* output, CVOptionFlags,
                      CVOptionFlags*) {
            if (onCall) {
                onCall(link);
            }
            std::lock_guard<std::mutex> hold(mLock);
            mCalls.push_back({now->hostTime, output->hostTime});
            mChanged.notify_all();
            return kCVReturnSuccess;
        };
    }

    // Whether the link made the calls within a bound that only a link that
    // stopped calling reaches.
    [[nodiscard]] bool waitForCalls(std::size_t count) {
        std::unique_lock<std::mutex> hold(mLock);
        return mChanged.wait_for(hold, std::chrono::seconds(10), [&] { return mCalls.size() >= count; });
    }

    std::vector<Call> calls() {
        std::lock_guard<std::mutex> hold(mLock);
        return mCalls;
    }

    // Runs on the link's thread before each call is recorded.
    std::function<void(CVDisplayLinkRef)> onCall;

private:
    std::mutex mLock;
    std::condition_variable mChanged;
    std::vector<Call> mCalls;
};

class DisplayLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        standin::coregraphics::removeAllScreens();
        standin::coregraphics::addScreen({.displayId = SLOW_DISPLAY, .refreshRate = 64});
        standin::coregraphics::addScreen({.displayId = FAST_DISPLAY, .refreshRate = 128});
        standin::foundation::useManualClock(2.0);
    }
    void TearDown() override {
        standin::foundation::useSteadyClock();
        standin::coregraphics::removeAllScreens();
        EXPECT_EQ(standin::corevideo::liveDisplayLinkCount(), 0u);
    }

    CVDisplayLinkRef startedLink(CGDirectDisplayID display, Recorder& recorder) {
        CVDisplayLinkRef link = nullptr;
        EXPECT_EQ(CVDisplayLinkCreateWithCGDisplay(display, &link), kCVReturnSuccess);
        EXPECT_EQ(CVDisplayLinkSetOutputHandler(link, recorder.handler()), kCVReturnSuccess);
        EXPECT_EQ(CVDisplayLinkStart(link), kCVReturnSuccess);
        return link;
    }
};

struct CreationCase {
    std::optional<CGDirectDisplayID> display;  // none: every active display
    bool screensAttached;
    CVReturn expected;
};

class DisplayLinkCreationTest : public DisplayLinkTest, public ::testing::WithParamInterface<CreationCase> {};

TEST_P(DisplayLinkCreationTest, FollowsTheAttachedDisplays) {
    const CreationCase& row = GetParam();
    if (!row.screensAttached) {
        standin::coregraphics::removeAllScreens();
    }
    CVDisplayLinkRef link = reinterpret_cast<CVDisplayLinkRef>(1);
    const CVReturn result = row.display ? CVDisplayLinkCreateWithCGDisplay(*row.display, &link)
                                        : CVDisplayLinkCreateWithActiveCGDisplays(&link);
    EXPECT_EQ(result, row.expected);
    EXPECT_EQ(link != nullptr, row.expected == kCVReturnSuccess);
    EXPECT_EQ(standin::corevideo::liveDisplayLinkCount(), row.expected == kCVReturnSuccess ? 1u : 0u);
    CVDisplayLinkRelease(link);
}

INSTANTIATE_TEST_SUITE_P(Displays, DisplayLinkCreationTest,
                         ::testing::Values(CreationCase{FAST_DISPLAY, true, kCVReturnSuccess},
                                           CreationCase{9, true, kCVReturnInvalidDisplay},
                                           CreationCase{std::nullopt, true, kCVReturnSuccess},
                                           CreationCase{std::nullopt, false, kCVReturnInvalidDisplay}));

TEST_F(DisplayLinkTest, TicksAtWholeRefreshPeriodsAndSkipsTheOnesItMissed) {
    Recorder recorder;
    CVDisplayLinkRef link = startedLink(FAST_DISPLAY, recorder);

    // The clock stands at 2 s = 256 periods of 7812500 ns: the next tick is the 257th.
    standin::foundation::advanceClock(0.0078125);
    ASSERT_TRUE(recorder.waitForCalls(1));
    // 2.03 s lies between the 259th and the 260th tick.
    standin::foundation::advanceClock(0.0221875);
    ASSERT_TRUE(recorder.waitForCalls(2));
    EXPECT_EQ(CVDisplayLinkStop(link), kCVReturnSuccess);

    EXPECT_EQ(recorder.calls(),
              (std::vector<Recorder::Call>{{2007812500, 2015625000}, {2023437500, 2031250000}}));
    CVDisplayLinkRelease(link);
}

TEST_F(DisplayLinkTest, AllActiveDisplaysTickAtTheMainDisplaysRate) {
    Recorder recorder;
    CVDisplayLinkRef link = nullptr;
    ASSERT_EQ(CVDisplayLinkCreateWithActiveCGDisplays(&link), kCVReturnSuccess);
    ASSERT_EQ(CVDisplayLinkSetOutputHandler(link, recorder.handler()), kCVReturnSuccess);
    ASSERT_EQ(CVDisplayLinkStart(link), kCVReturnSuccess);

    standin::foundation::advanceClock(0.015625);
    ASSERT_TRUE(recorder.waitForCalls(1));
    CVDisplayLinkRelease(link);

    EXPECT_EQ(recorder.calls(), (std::vector<Recorder::Call>{{2015625000, 2031250000}}));
}

TEST_F(DisplayLinkTest, EachStartedLinkHasOneThreadUntilStopReturns) {
    Recorder slow;
    Recorder fast;
    CVDisplayLinkRef first = startedLink(SLOW_DISPLAY, slow);
    CVDisplayLinkRef second = startedLink(FAST_DISPLAY, fast);
    EXPECT_EQ(threadsNamed("CVDisplayLink"), 2u);
    EXPECT_EQ(CVDisplayLinkStart(first), kCVReturnSuccess);
    EXPECT_EQ(threadsNamed("CVDisplayLink"), 2u);

    EXPECT_EQ(CVDisplayLinkStop(first), kCVReturnSuccess);
    EXPECT_FALSE(CVDisplayLinkIsRunning(first));
    EXPECT_TRUE(CVDisplayLinkIsRunning(second));
    EXPECT_EQ(threadsNamed("CVDisplayLink"), 1u);
    // Releasing a running link stops it first, and counts it.
    const std::size_t runningReleases = standin::corevideo::runningLinkReleaseCount();
    CVDisplayLinkRelease(second);
    EXPECT_EQ(threadsNamed("CVDisplayLink"), 0u);
    EXPECT_EQ(standin::corevideo::runningLinkReleaseCount(), runningReleases + 1);

    EXPECT_EQ(CVDisplayLinkStop(first), kCVReturnSuccess);
    standin::foundation::advanceClock(1);
    EXPECT_EQ(slow.calls().size(), 0u);
    EXPECT_EQ(CVDisplayLinkStart(first), kCVReturnSuccess);
    EXPECT_EQ(threadsNamed("CVDisplayLink"), 1u);
    CVDisplayLinkRelease(first);
}

TEST_F(DisplayLinkTest, ALinkWithoutHandlerDoesNotStart) {
    CVDisplayLinkRef link = nullptr;
    ASSERT_EQ(CVDisplayLinkCreateWithCGDisplay(SLOW_DISPLAY, &link), kCVReturnSuccess);
    standin::corevideo::failNextSetOutputHandler();
    Recorder recorder;
    EXPECT_EQ(CVDisplayLinkSetOutputHandler(link, recorder.handler()), kCVReturnError);
    EXPECT_EQ(CVDisplayLinkStart(link), kCVReturnDisplayLinkCallbacksNotSet);
    EXPECT_EQ(threadsNamed("CVDisplayLink"), 0u);
    CVDisplayLinkRelease(link);
}

TEST_F(DisplayLinkTest, AHandlerMayStopAndRestartOrReleaseItsLink) {
    Recorder recorder;
    recorder.onCall = [](CVDisplayLinkRef link) { CVDisplayLinkStop(link); };
    CVDisplayLinkRef link = startedLink(SLOW_DISPLAY, recorder);
    standin::foundation::advanceClock(0.015625);
    ASSERT_TRUE(recorder.waitForCalls(1));
    EXPECT_FALSE(CVDisplayLinkIsRunning(link));

    // The new start waits for the stopped thread: one thread again.
    recorder.onCall = [](CVDisplayLinkRef link) { CVDisplayLinkRelease(link); };
    EXPECT_EQ(CVDisplayLinkStart(link), kCVReturnSuccess);
    EXPECT_EQ(threadsNamed("CVDisplayLink"), 1u);
    standin::foundation::advanceClock(0.015625);
    ASSERT_TRUE(recorder.waitForCalls(2));
    while (standin::corevideo::liveDisplayLinkCount() != 0) {
        std::this_thread::yield();
    }
}

}  // namespace
