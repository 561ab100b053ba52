#include <Foundation/NSRunLoop.h>
#include <Foundation/NSTimer.h>
#include <QuartzCore/CAMetalDisplayLink.h>
#include <standin/CoreGraphicsControl.h>
#include <standin/FoundationClock.h>

#include <standin/MetalControl.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

// The links on a run loop, for the control side.
struct ScheduledLinks {
    std::mutex lock;
    std::condition_variable changed;
    std::size_t count = 0;

    static ScheduledLinks& instance() {
        static auto* links = new ScheduledLinks();
        return *links;
    }

    void add(int change) {
        std::lock_guard<std::mutex> hold(lock);
        count += change;
        changed.notify_all();
    }
};

}  // namespace

namespace standin::metal {

std::size_t scheduledDisplayLinkCount() {
    ScheduledLinks& links = ScheduledLinks::instance();
    std::lock_guard<std::mutex> hold(links.lock);
    return links.count;
}

bool waitForScheduledDisplayLinks(std::size_t count) {
    ScheduledLinks& links = ScheduledLinks::instance();
    std::unique_lock<std::mutex> hold(links.lock);
    return links.changed.wait_for(hold, std::chrono::seconds(10), [&] { return links.count == count; });
}

}  // namespace standin::metal

namespace ns {

namespace {

// A display that reports no rate is taken to refresh at this one.
constexpr double FALLBACK_REFRESH_RATE = 60;

double mainDisplayRefreshPeriod() {
    const std::vector<standin::coregraphics::Screen> screens = standin::coregraphics::screens();
    const double rate = !screens.empty() && screens.front().refreshRate > 0 ? screens.front().refreshRate
                                                                            : FALLBACK_REFRESH_RATE;
    return 1 / rate;
}

class Update final : public CAMetalDisplayLinkUpdate {
public:
    Update(CAMetalDrawable* drawable, double targetTimestamp, double targetPresentationTimestamp)
        : mDrawable(retained(drawable)),
          mTargetTimestamp(targetTimestamp),
          mTargetPresentationTimestamp(targetPresentationTimestamp) {}

    CAMetalDrawable* drawable() const override { return mDrawable; }
    double targetTimestamp() const override { return mTargetTimestamp; }
    double targetPresentationTimestamp() const override { return mTargetPresentationTimestamp; }

private:
    ~Update() override { mDrawable->release(); }

    CAMetalDrawable* mDrawable;
    double mTargetTimestamp;
    double mTargetPresentationTimestamp;
};

}  // namespace

double CACurrentMediaTime() {
    return standin::foundation::clockNow();
}

CAMetalDisplayLink::CAMetalDisplayLink() : mRefreshPeriod(mainDisplayRefreshPeriod()) {}

CAMetalDisplayLink::~CAMetalDisplayLink() {
    if (mLayer != nullptr) {
        mLayer->release();
    }
}

CAMetalDisplayLink* CAMetalDisplayLink::alloc() {
    return new CAMetalDisplayLink();
}

CAMetalDisplayLink* CAMetalDisplayLink::initWithMetalLayer(CAMetalLayer* layer) {
    mLayer = retained(layer);
    return this;
}

void CAMetalDisplayLink::addToRunLoop(NSRunLoop* runLoop) {
    if (mTimer != nullptr) {
        return;
    }
    // The timer's block keeps the link alive while the loop holds the timer.
    retain();
    mTimer = retained(NSTimer::timerWithTimeInterval(mRefreshPeriod, true, [this](NSTimer*) { refresh(); }));
    runLoop->addTimer(mTimer);
    ScheduledLinks::instance().add(1);
}

void CAMetalDisplayLink::invalidate() {
    if (mTimer == nullptr) {
        return;
    }
    mTimer->invalidate();
    mTimer->release();
    mTimer = nullptr;
    ScheduledLinks::instance().add(-1);
    release();
}

void CAMetalDisplayLink::refresh() {
    if (mIsPaused || mDelegate == nullptr) {
        return;
    }
    CAMetalDrawable* drawable = mLayer != nullptr ? mLayer->nextDrawable() : nullptr;
    if (drawable == nullptr) {
        return;
    }
    const double presentation =
            CACurrentMediaTime() + std::max(1.0f, mPreferredFrameLatency) * mRefreshPeriod;
    auto* update = new Update(drawable, presentation - mRefreshPeriod, presentation);
    // The delegate may invalidate the link, which may free it.
    retain();
    mDelegate->metalDisplayLink_needsUpdate(this, update);
    update->release();
    release();
}

}  // namespace ns
