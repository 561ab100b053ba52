// The Metal layer's display link: an update per refresh of the main display on
// the run loop it was added to, with a drawable of its layer, none while it is
// paused, lacks a drawable or after it was invalidated.

#include <standin/CoreGraphicsControl.h>

#include <vector>

#include "MetalTest.h"

namespace standin::metal::test {

namespace {

// 64 Hz: a period of 1/64 s, exact in binary.
constexpr double PERIOD = 0.015625;

struct Seen {
    const ns::CAMetalLayer* layer;
    double targetTimestamp;
    double targetPresentationTimestamp;
    bool operator==(const Seen&) const = default;
};

class Recorder : public ns::CAMetalDisplayLinkDelegate {
public:
    void metalDisplayLink_needsUpdate(ns::CAMetalDisplayLink*,
                                      ns::CAMetalDisplayLinkUpdate* update) override {
        seen.push_back({update->drawable()->layer(), update->targetTimestamp(),
                        update->targetPresentationTimestamp()});
    }
    std::vector<Seen> seen;
};

class DisplayLinkTest : public MetalTest {
protected:
    void SetUp() override {
        // The thread's loop lives as long as the thread: made before the
        // count of live objects starts.
        ns::NSRunLoop::currentRunLoop();
        MetalTest::SetUp();
        standin::coregraphics::removeAllScreens();
        standin::coregraphics::addScreen({.displayId = 3, .refreshRate = 64});
        standin::coregraphics::addScreen({.displayId = 4, .refreshRate = 30});
        standin::foundation::useManualClock(4.0);
        mLayer = makeLayer(8, 8);
        mLink = ns::CAMetalDisplayLink::alloc()->initWithMetalLayer(mLayer);
        mLink->setDelegate(&mRecorder);
    }
    void TearDown() override {
        mLink->invalidate();
        mLink->release();
        standin::foundation::useSteadyClock();
        standin::coregraphics::removeAllScreens();
        MetalTest::TearDown();
    }

    // Moves the clock on by a refresh and handles what came due.
    void nextRefresh() {
        standin::foundation::advanceClock(PERIOD);
        ns::NSRunLoop::currentRunLoop()->runUntilDate(standin::foundation::clockNow(), false);
    }

    ns::CAMetalLayer* mLayer = nullptr;
    ns::CAMetalDisplayLink* mLink = nullptr;
    Recorder mRecorder;
};

TEST_F(DisplayLinkTest, EachRefreshOfTheMainDisplayBringsAnUpdateWithADrawableOfTheLayer) {
    mLink->setPreferredFrameLatency(2);
    mLink->addToRunLoop(ns::NSRunLoop::currentRunLoop());
    nextRefresh();
    EXPECT_EQ(mLink->refreshPeriod(), PERIOD);
    // Shown two refreshes after 4.015625 s; ready one refresh before that.
    EXPECT_EQ(mRecorder.seen, (std::vector<Seen>{{mLayer, 4.03125, 4.046875}}));
}

TEST_F(DisplayLinkTest, AFrameIsShownOneRefreshOnAtTheEarliest) {
    mLink->setPreferredFrameLatency(0);
    mLink->addToRunLoop(ns::NSRunLoop::currentRunLoop());
    nextRefresh();
    EXPECT_EQ(mRecorder.seen, (std::vector<Seen>{{mLayer, 4.015625, 4.03125}}));
}

TEST_F(DisplayLinkTest, NoUpdateWhilePausedWithoutDrawableOrAfterInvalidate) {
    mLink->addToRunLoop(ns::NSRunLoop::currentRunLoop());
    mLink->setPaused(true);
    nextRefresh();
    mLink->setPaused(false);
    standin::metal::failNextDrawables(1);
    nextRefresh();
    EXPECT_TRUE(mRecorder.seen.empty());

    nextRefresh();
    EXPECT_EQ(mRecorder.seen.size(), 1u);
    EXPECT_EQ(standin::metal::scheduledDisplayLinkCount(), 1u);
    mLink->invalidate();
    EXPECT_EQ(standin::metal::scheduledDisplayLinkCount(), 0u);
    nextRefresh();
    EXPECT_EQ(mRecorder.seen.size(), 1u);
}

}  // namespace

}  // namespace standin::metal::test
