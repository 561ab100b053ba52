#pragma once

#include "standin/CoreMIDIControl.h"
#include "tools/audio-interface-control-panel/app/WaitClock.h"

// The CoreMIDI stand-in's clock, stopped for as long as this object exists, as
// the clock of an update's waits. A wait moves the clock on to the next work
// the stand-in has due (a reply on its way) or to the wait's end, whichever
// comes first: an update with many timeouts takes no real time, and its
// events happen in exactly the order of their times.
class StandInWaitClock final : public WaitClock {
public:
    StandInWaitClock() { standin::midi::useManualClock(); }
    ~StandInWaitClock() override { standin::midi::useSteadyClock(); }
    StandInWaitClock(const StandInWaitClock&) = delete;
    StandInWaitClock& operator=(const StandInWaitClock&) = delete;

    time_point now() override { return standin::midi::now(); }
    void waitUntil(std::condition_variable&, std::unique_lock<std::mutex>& lock,
                   time_point deadline) override {
        // The MIDI thread delivers under the same lock.
        lock.unlock();
        standin::midi::advanceClockToNextWork(deadline);
        lock.lock();
    }
    void sleepFor(std::chrono::milliseconds duration) override {
        const time_point end = now() + duration;
        while (now() < end) {
            standin::midi::advanceClockToNextWork(end);
        }
    }
};
