#include "tools/audio-interface-control-panel/app/WaitClock.h"

#include <thread>

namespace {

class SteadyWaitClock final : public WaitClock {
public:
    time_point now() override { return std::chrono::steady_clock::now(); }
    void waitUntil(std::condition_variable& signal, std::unique_lock<std::mutex>& lock,
                   time_point deadline) override {
        signal.wait_until(lock, deadline);
    }
    void sleepFor(std::chrono::milliseconds duration) override { std::this_thread::sleep_for(duration); }
};

}  // namespace

WaitClock& WaitClock::steady() {
    static SteadyWaitClock clock;
    return clock;
}
