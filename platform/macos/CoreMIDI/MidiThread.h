#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "standin/CoreMIDIControl.h"

namespace standin::midi {

// The stand-in's one MIDI thread: it runs the work it is given in the order
// of the times it falls due, and of posting among equal times. Its clock runs
// with the steady clock, or stands still until a test moves it; it never goes
// back.
class MidiThread {
public:
    // Made on first use and never destroyed: work may be in flight at exit.
    static MidiThread& get();

    void post(std::function<void()> work, Clock::duration delay = {});
    void waitUntilIdle();
    bool isCurrent() const { return std::this_thread::get_id() == mThread.get_id(); }

    Clock::time_point now();
    void useManualClock();
    void advanceClock(Clock::duration step);
    void advanceClockToNextWork(Clock::time_point limit);
    void useSteadyClock();

private:
    MidiThread();
    void run();
    Clock::time_point nowLocked() const;
    bool idleLocked() const;

    using Key = std::pair<Clock::time_point, std::uint64_t>;

    std::mutex mLock;
    std::condition_variable mWake;
    std::condition_variable mIdle;
    std::map<Key, std::function<void()>> mWork;
    std::uint64_t mPosted = 0;
    bool mRunningWork = false;
    bool mManualClock = false;
    Clock::time_point mManualNow;
    // What the stand-in's clock is ahead of the steady clock, after manual steps.
    Clock::duration mOffset{};
    std::thread mThread;
};

}  // namespace standin::midi
