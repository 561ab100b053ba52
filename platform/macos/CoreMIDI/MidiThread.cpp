#include "MidiThread.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace standin::midi {

MidiThread& MidiThread::get() {
    static auto* thread = new MidiThread();
    return *thread;
}

MidiThread::MidiThread() : mThread([this] { run(); }) {}

void MidiThread::post(std::function<void()> work, Clock::duration delay) {
    {
        std::lock_guard<std::mutex> hold(mLock);
        mWork.emplace(Key{nowLocked() + delay, mPosted++}, std::move(work));
    }
    mWake.notify_one();
}

void MidiThread::waitUntilIdle() {
    if (isCurrent()) {
        std::fputs("CoreMIDI stand-in: waitUntilIdle called on the MIDI thread\n", stderr);
        std::abort();
    }
    std::unique_lock<std::mutex> hold(mLock);
    mIdle.wait(hold, [this] { return idleLocked(); });
}

Clock::time_point MidiThread::now() {
    std::lock_guard<std::mutex> hold(mLock);
    return nowLocked();
}

void MidiThread::useManualClock() {
    std::lock_guard<std::mutex> hold(mLock);
    if (!mManualClock) {
        mManualNow = nowLocked();
        mManualClock = true;
    }
}

void MidiThread::advanceClock(Clock::duration step) {
    {
        std::lock_guard<std::mutex> hold(mLock);
        if (mManualClock) {
            mManualNow += step;
        }
    }
    mWake.notify_one();
    waitUntilIdle();
}

void MidiThread::advanceClockToNextWork(Clock::time_point limit) {
    {
        std::lock_guard<std::mutex> hold(mLock);
        if (mManualClock && idleLocked()) {
            const Clock::time_point next =
                    mWork.empty() ? limit : std::min(limit, mWork.begin()->first.first);
            mManualNow = std::max(mManualNow, next);
        }
    }
    mWake.notify_one();
    waitUntilIdle();
}

void MidiThread::useSteadyClock() {
    {
        std::lock_guard<std::mutex> hold(mLock);
        if (mManualClock) {
            // The steady clock has gone on meanwhile; keep whichever is ahead.
            mOffset = std::max(mOffset, mManualNow - Clock::now());
            mManualClock = false;
        }
    }
    mWake.notify_one();
}

Clock::time_point MidiThread::nowLocked() const {
    return mManualClock ? mManualNow : Clock::now() + mOffset;
}

bool MidiThread::idleLocked() const {
    return !mRunningWork && (mWork.empty() || mWork.begin()->first.first > nowLocked());
}

void MidiThread::run() {
    std::unique_lock<std::mutex> hold(mLock);
    for (;;) {
        if (idleLocked()) {
            mIdle.notify_all();
        }
        if (mWork.empty()) {
            mWake.wait(hold);
            continue;
        }
        auto next = mWork.begin();
        const Clock::time_point due = next->first.first;
        if (due > nowLocked()) {
            if (mManualClock) {
                mWake.wait(hold);
            } else {
                mWake.wait_until(hold, due - mOffset);
            }
            continue;
        }
        std::function<void()> work = std::move(next->second);
        mWork.erase(next);
        mRunningWork = true;
        hold.unlock();
        work();
        hold.lock();
        mRunningWork = false;
    }
}

}  // namespace standin::midi
