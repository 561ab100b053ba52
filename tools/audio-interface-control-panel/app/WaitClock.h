#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// The clock that the waits of a firmware update run on: for a reply until its
// deadline, and for the boot loader to start. It is the steady clock, except
// in tests, which give one that they move themselves, so that an update's
// timeouts take no real time and happen in exactly their order.
class WaitClock {
public:
    using time_point = std::chrono::steady_clock::time_point;

    virtual ~WaitClock() = default;

    virtual time_point now() = 0;
    // Waits on signal, whose lock the caller holds, until it is notified or
    // the clock reaches deadline. It may return sooner: callers look again.
    virtual void waitUntil(std::condition_variable& signal, std::unique_lock<std::mutex>& lock,
                           time_point deadline) = 0;
    // Lets the time pass.
    virtual void sleepFor(std::chrono::milliseconds duration) = 0;

    // The steady clock, for the whole process.
    static WaitClock& steady();
};
