#include <Foundation/NSRunLoop.h>
#include <Foundation/NSTimer.h>
#include <standin/FoundationClock.h>

#include "RunLoopAccess.h"

namespace ns {

namespace {

// The platform's shortest interval, taken for any interval that is not positive.
constexpr double SHORTEST_INTERVAL = 0.0001;

}  // namespace

NSTimer::NSTimer(double interval, bool repeats, Block block)
    : mInterval(interval > 0 ? interval : SHORTEST_INTERVAL),
      mRepeats(repeats),
      mBlock(std::move(block)),
      mFireDate(standin::foundation::clockNow() + mInterval) {}

NSTimer* NSTimer::scheduledTimerWithTimeInterval(double interval, bool repeats, Block block) {
    NSTimer* timer = timerWithTimeInterval(interval, repeats, std::move(block));
    NSRunLoop::currentRunLoop()->addTimer(timer);
    return timer;
}

NSTimer* NSTimer::timerWithTimeInterval(double interval, bool repeats, Block block) {
    return autoreleased(new NSTimer(interval, repeats, std::move(block)));
}

void NSTimer::invalidate() {
    mIsValid.store(false);
    if (NSRunLoop* loop = mRunLoop.exchange(nullptr)) {
        RunLoopAccess::removeTimer(loop, this);
    }
}

bool NSTimer::isValid() const {
    return mIsValid.load();
}

double NSTimer::fireDate() const {
    return mFireDate.load();
}

double NSTimer::timeInterval() const {
    return mInterval;
}

double NSTimer::tolerance() const {
    return mTolerance.load();
}

void NSTimer::setTolerance(double tolerance) {
    mTolerance.store(tolerance);
}

}  // namespace ns
