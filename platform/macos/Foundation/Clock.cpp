#include <standin/FoundationClock.h>

#include <atomic>
#include <chrono>
#include <set>

namespace standin::foundation {

// The clock's setting and every wait that a move of the manual clock may end.
// A waiter registers while it exists, not per wait, so that the clock takes a
// waiter's mutex only after its own: never the other way round.
struct Clock {
    std::atomic<bool> isManual{false};
    std::atomic<double> manualNow{0};
    std::mutex waitersLock;
    std::set<ClockWaiter*> waiters;

    static Clock& instance() {
        static auto* clock = new Clock();
        return *clock;
    }

    // A waiter that checked the time under its mutex either saw the change or
    // is waiting by the time the clock holds that mutex.
    void wakeAll() {
        std::lock_guard<std::mutex> hold(waitersLock);
        for (ClockWaiter* waiter : waiters) {
            {
                std::lock_guard<std::mutex> waiterHold(waiter->mMutex);
            }
            waiter->mCondition.notify_all();
        }
    }
};

namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

double clockNow() {
    Clock& clock = Clock::instance();
    return clock.isManual.load() ? clock.manualNow.load() : steadySeconds();
}

void useManualClock(double seconds) {
    Clock& clock = Clock::instance();
    clock.manualNow.store(seconds);
    clock.isManual.store(true);
    clock.wakeAll();
}

void advanceClock(double seconds) {
    Clock& clock = Clock::instance();
    double now = clock.manualNow.load();
    while (!clock.manualNow.compare_exchange_weak(now, now + seconds)) {
    }
    clock.wakeAll();
}

void useSteadyClock() {
    Clock& clock = Clock::instance();
    clock.isManual.store(false);
    clock.wakeAll();
}

ClockWaiter::ClockWaiter() {
    Clock& clock = Clock::instance();
    std::lock_guard<std::mutex> hold(clock.waitersLock);
    clock.waiters.insert(this);
}

ClockWaiter::~ClockWaiter() {
    Clock& clock = Clock::instance();
    std::lock_guard<std::mutex> hold(clock.waitersLock);
    clock.waiters.erase(this);
}

void ClockWaiter::notify() {
    mCondition.notify_all();
}

void ClockWaiter::waitOnce(std::unique_lock<std::mutex>& lock, double deadline) {
    if (Clock::instance().isManual.load() || deadline == DISTANT_FUTURE) {
        mCondition.wait(lock);
        return;
    }
    const double left = deadline - clockNow();
    mCondition.wait_for(lock, std::chrono::duration<double>(left));
}

}  // namespace standin::foundation
