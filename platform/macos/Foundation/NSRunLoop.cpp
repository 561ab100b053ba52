#include <Foundation/NSRunLoop.h>
#include <Foundation/NSThread.h>
#include <Foundation/NSTimer.h>
#include <Foundation/Ref.h>
#include <standin/FoundationClock.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "RunLoopAccess.h"

namespace ns {

namespace {

using standin::foundation::clockNow;

// Where a thread that handed work over waits until it has run.
struct Completion {
    std::mutex lock;
    std::condition_variable condition;
    bool done = false;

    void signal() {
        {
            std::lock_guard<std::mutex> hold(lock);
            done = true;
        }
        condition.notify_all();
    }

    void wait() {
        std::unique_lock<std::mutex> hold(lock);
        condition.wait(hold, [this] { return done; });
    }
};

struct Work {
    std::function<void()> block;
    std::shared_ptr<Completion> completion;  // null when nobody waits
};

// Signals the completion when the work ends, by return or by exception.
struct SignalWhenDone {
    std::shared_ptr<Completion> completion;
    ~SignalWhenDone() {
        if (completion) {
            completion->signal();
        }
    }
};

[[noreturn]] void misuse(const char* what) {
    std::fprintf(stderr, "Foundation stand-in: %s\n", what);
    std::abort();
}

// The date a repeating timer fires next: one interval on, or when the loop
// missed some, the first one after now.
double nextFireDate(double fireDate, double interval, double now) {
    const double next = fireDate + interval;
    return next > now ? next : fireDate + interval * (std::floor((now - fireDate) / interval) + 1);
}

}  // namespace

struct NSRunLoop::State {
    standin::foundation::ClockWaiter waiter;
    std::deque<Work> queue;
    std::vector<Ref<NSTimer>> timers;
    int runDepth = 0;
    std::thread::id runningThread;
    bool stopRequested = false;

    ~State() {
        // Nobody is left to run what was handed over: let its waiters go.
        for (Work& work : queue) {
            if (work.completion) {
                work.completion->signal();
            }
        }
    }

    // The earliest date among the timers; DISTANT_FUTURE without any.
    double nextTimerDate() const {
        double earliest = standin::foundation::DISTANT_FUTURE;
        for (const Ref<NSTimer>& timer : timers) {
            earliest = std::min(earliest, timer->fireDate());
        }
        return earliest;
    }
};

NSRunLoop::NSRunLoop() : mState(std::make_unique<State>()) {}

NSRunLoop::~NSRunLoop() {
    for (const Ref<NSTimer>& timer : mState->timers) {
        timer->mRunLoop.store(nullptr);
        timer->mIsValid.store(false);
    }
}

NSRunLoop* NSRunLoop::currentRunLoop() {
    return NSThread::currentThread()->runLoop();
}

NSRunLoop* NSRunLoop::mainRunLoop() {
    static auto* loop = new NSRunLoop();
    return loop;
}

void NSRunLoop::run() {
    runLoop(standin::foundation::DISTANT_FUTURE, false, false);
}

NSRunLoopRunResult NSRunLoop::runUntilDate(double limitDate, bool returnAfterSourceHandled) {
    return runLoop(limitDate, returnAfterSourceHandled, false);
}

// A loop is run by one thread at a time; whichever thread runs the main loop
// is the main thread.
void NSRunLoop::beginRun() {
    // Asked before the lock: making the main loop registers its waiter with
    // the clock, whose lock is taken before any waiter's.
    const bool isMainRunLoop = this == mainRunLoop();
    std::lock_guard<std::mutex> hold(mState->waiter.mutex());
    if (mState->runDepth > 0 && mState->runningThread != std::this_thread::get_id()) {
        misuse("a run loop run by two threads at once");
    }
    ++mState->runDepth;
    mState->runningThread = std::this_thread::get_id();
    if (isMainRunLoop) {
        claimMainThread();
    }
}

void NSRunLoop::endRun() {
    std::lock_guard<std::mutex> hold(mState->waiter.mutex());
    if (--mState->runDepth == 0) {
        // A stop asked for while the run ended anyway ends no later run.
        mState->stopRequested = false;
    }
}

NSRunLoopRunResult NSRunLoop::runLoop(double limitDate, bool returnAfterSourceHandled, bool untilIdle) {
    struct Running {
        NSRunLoop* loop;
        ~Running() { loop->endRun(); }
    };
    beginRun();
    Running running{this};
    while (true) {
        if (takeStopRequest()) {
            return NSRunLoopRunResult::Stopped;
        }
        if (handleOneReady()) {
            ++mHandled;
            if (returnAfterSourceHandled) {
                return NSRunLoopRunResult::HandledSource;
            }
            continue;
        }
        if (untilIdle || !waitForReady(limitDate)) {
            return NSRunLoopRunResult::TimedOut;
        }
    }
}

bool NSRunLoop::takeStopRequest() {
    std::lock_guard<std::mutex> hold(mState->waiter.mutex());
    return std::exchange(mState->stopRequested, false);
}

bool NSRunLoop::handleOneReady() {
    Work work;
    Ref<NSTimer> timer;
    {
        std::lock_guard<std::mutex> hold(mState->waiter.mutex());
        if (!mState->queue.empty()) {
            work = std::move(mState->queue.front());
            mState->queue.pop_front();
        } else {
            timer = takeDueTimer();
            if (!timer) {
                return false;
            }
        }
    }
    SignalWhenDone signal{work.completion};
    NSAutoreleasePool pool;
    if (timer) {
        timer->mBlock(timer.get());
        if (!timer->mRepeats) {
            timer->invalidate();
        }
    } else {
        work.block();
    }
    return true;
}

// With the loop's lock held: the first timer whose date has come, its date
// moved on; null when none is due.
Ref<NSTimer> NSRunLoop::takeDueTimer() {
    const double now = clockNow();
    auto due = std::find_if(mState->timers.begin(), mState->timers.end(),
                            [now](const Ref<NSTimer>& timer) { return timer->fireDate() <= now; });
    if (due == mState->timers.end()) {
        return nullptr;
    }
    NSTimer* timer = due->get();
    // A one-shot timer must not fire again in a run nested in its block; it
    // invalidates itself once its block returns.
    timer->mFireDate.store(timer->mRepeats ? nextFireDate(timer->fireDate(), timer->mInterval, now)
                                           : standin::foundation::DISTANT_FUTURE);
    return *due;
}

bool NSRunLoop::waitForReady(double limitDate) {
    std::unique_lock<std::mutex> hold(mState->waiter.mutex());
    const double deadline = std::min(limitDate, mState->nextTimerDate());
    mState->waiter.waitUntil(hold, deadline,
                             [this] { return !mState->queue.empty() || mState->stopRequested; });
    return clockNow() < limitDate || !mState->queue.empty() || mState->stopRequested;
}

void NSRunLoop::performBlock(std::function<void()> block) {
    handOver(std::move(block), false);
}

void NSRunLoop::handOver(std::function<void()> work, bool waitUntilDone) {
    std::shared_ptr<Completion> completion = waitUntilDone ? std::make_shared<Completion>() : nullptr;
    {
        std::lock_guard<std::mutex> hold(mState->waiter.mutex());
        mState->queue.push_back(Work{std::move(work), completion});
    }
    mState->waiter.notify();
    if (completion) {
        completion->wait();
    }
}

void NSRunLoop::addTimer(NSTimer* timer) {
    if (!timer->isValid() || timer->mRunLoop.load() != nullptr) {
        return;
    }
    timer->mRunLoop.store(this);
    {
        std::lock_guard<std::mutex> hold(mState->waiter.mutex());
        mState->timers.push_back(Ref<NSTimer>::retain(timer));
    }
    mState->waiter.notify();
}

void NSRunLoop::removeTimer(NSTimer* timer) {
    Ref<NSTimer> removed;
    {
        std::lock_guard<std::mutex> hold(mState->waiter.mutex());
        auto found = std::find_if(mState->timers.begin(), mState->timers.end(),
                                  [timer](const Ref<NSTimer>& held) { return held.get() == timer; });
        if (found == mState->timers.end()) {
            return;
        }
        removed = std::move(*found);
        mState->timers.erase(found);
    }
    // Released without the lock: the timer's block may hold what goes with it.
}

void NSRunLoop::stop() {
    {
        std::lock_guard<std::mutex> hold(mState->waiter.mutex());
        if (mState->runDepth == 0) {
            return;
        }
        mState->stopRequested = true;
    }
    mState->waiter.notify();
}

}  // namespace ns
