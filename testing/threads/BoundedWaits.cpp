#include "BoundedWaits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

namespace harlix::testing {

namespace {

// One thread for the whole process watches the waits in progress, on any
// thread of the test; made on first use and never destroyed, as a wait may
// be in progress when the process ends.
class Watchdog {
public:
    static Watchdog& get() {
        static auto* watchdog = new Watchdog();
        return *watchdog;
    }

    unsigned arm(std::string what, std::chrono::milliseconds bound) {
        std::lock_guard<std::mutex> hold(mLock);
        const unsigned id = mNextId++;
        mWaits.emplace(id, Wait{std::chrono::steady_clock::now() + bound, bound, std::move(what)});
        mChanged.notify_all();
        return id;
    }

    void disarm(unsigned id) {
        std::lock_guard<std::mutex> hold(mLock);
        mWaits.erase(id);
        mChanged.notify_all();
    }

private:
    struct Wait {
        std::chrono::steady_clock::time_point deadline;
        std::chrono::milliseconds bound;
        std::string what;
    };

    Watchdog() {
        std::thread([this] { watch(); }).detach();
    }

    void watch() {
        std::unique_lock<std::mutex> hold(mLock);
        for (;;) {
            if (mWaits.empty()) {
                mChanged.wait(hold);
                continue;
            }
            // The wait whose deadline comes first. Its deadline is copied,
            // since disarming the wait frees it while the watchdog sleeps on it.
            const Wait& first =
                    std::min_element(mWaits.begin(), mWaits.end(), [](const auto& a, const auto& b) {
                        return a.second.deadline < b.second.deadline;
                    })->second;
            const std::chrono::steady_clock::time_point deadline = first.deadline;
            if (std::chrono::steady_clock::now() >= deadline) {
                giveUp(first);
            }
            mChanged.wait_until(hold, deadline);
        }
    }

    [[noreturn]] static void giveUp(const Wait& wait) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        ADD_FAILURE() << (test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : "")
                      << ": waited " << std::chrono::duration<double>(wait.bound).count() << " s for "
                      << wait.what << " in vain";
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }

    std::mutex mLock;
    std::condition_variable mChanged;
    std::map<unsigned, Wait> mWaits;
    unsigned mNextId = 0;
};

}  // namespace

BoundedWait::BoundedWait(std::string what, std::chrono::milliseconds bound)
    : mId(Watchdog::get().arm(std::move(what), bound)) {}

BoundedWait::~BoundedWait() {
    Watchdog::get().disarm(mId);
}

}  // namespace harlix::testing
