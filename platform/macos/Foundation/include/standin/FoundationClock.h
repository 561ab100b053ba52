#pragma once

#include <Foundation/NSObjCRuntime.h>

#include <condition_variable>
#include <limits>
#include <mutex>

// The clock of the stand-ins: run-loop timers, the waits of run loops and
// display links, and the times of events all read it, so that a test can set
// the time and move it on by hand. By default it is the machine's steady clock.

namespace standin::foundation {

// Seconds since an arbitrary start.
NS_STANDIN_EXPORT double clockNow();
// From now on the clock stands at `seconds` and moves only by advanceClock.
NS_STANDIN_EXPORT void useManualClock(double seconds);
// Moves the manual clock on and wakes every wait whose time has come.
NS_STANDIN_EXPORT void advanceClock(double seconds);
// The machine's steady clock again.
NS_STANDIN_EXPORT void useSteadyClock();

inline constexpr double DISTANT_FUTURE = std::numeric_limits<double>::infinity();

// A thread's wait for something to happen or for a time on the clock; it is
// woken by notify and, on the manual clock, by advanceClock. Whatever the wait
// is for is guarded by mutex().
class NS_STANDIN_EXPORT ClockWaiter {
public:
    ClockWaiter();
    ~ClockWaiter();
    ClockWaiter(const ClockWaiter&) = delete;
    ClockWaiter& operator=(const ClockWaiter&) = delete;

    std::mutex& mutex() { return mMutex; }

    // With mutex() held by `lock`: waits until `ready` answers true or the
    // clock reaches `deadline` (DISTANT_FUTURE: none). Answers ready().
    template <typename Ready>
    bool waitUntil(std::unique_lock<std::mutex>& lock, double deadline, Ready ready) {
        while (!ready()) {
            if (clockNow() >= deadline) {
                return false;
            }
            waitOnce(lock, deadline);
        }
        return true;
    }

    // Wakes the wait after a change of what `ready` reads, made under mutex().
    void notify();

private:
    void waitOnce(std::unique_lock<std::mutex>& lock, double deadline);

    std::mutex mMutex;
    std::condition_variable mCondition;

    friend struct Clock;
};

}  // namespace standin::foundation
