#pragma once

#include <atomic>
#include <functional>

#include "Foundation/NSObject.h"

namespace ns {

class NSRunLoop;

// Fires its block on the run loop it was added to when the stand-ins' clock
// reaches its fire date; a repeating timer then moves its date on by its
// interval (once, however many intervals the loop missed), a one-shot timer
// invalidates itself.
class NS_STANDIN_EXPORT NSTimer : public NSObject {
public:
    using Block = std::function<void(NSTimer* timer)>;

    // A new timer firing `interval` seconds from now, added to the calling
    // thread's run loop; borrowed (the loop retains it). An interval of 0 or
    // less is taken as 0.1 milliseconds, as on the platform.
    static NSTimer* scheduledTimerWithTimeInterval(double interval, bool repeats, Block block);
    // The same, not yet added to any loop (NSRunLoop::addTimer).
    static NSTimer* timerWithTimeInterval(double interval, bool repeats, Block block);

    // Removes the timer from its loop; it never fires again. From any thread.
    void invalidate();
    bool isValid() const;
    // On the stand-ins' clock.
    double fireDate() const;
    double timeInterval() const;
    // Kept, not used: the stand-in fires timers at their dates.
    double tolerance() const;
    void setTolerance(double tolerance);

private:
    NSTimer(double interval, bool repeats, Block block);

    const double mInterval;
    const bool mRepeats;
    const Block mBlock;
    std::atomic<double> mFireDate;
    std::atomic<double> mTolerance{0};
    std::atomic<bool> mIsValid{true};
    std::atomic<NSRunLoop*> mRunLoop{nullptr};

    friend class NSRunLoop;
};

}  // namespace ns
