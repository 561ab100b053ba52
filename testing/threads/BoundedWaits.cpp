#include "BoundedWaits.h"

#include <gtest/gtest.h>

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

    unsigned arm(std::string what) {
        std::lock_guard<std::mutex> hold(mLock);
        const unsigned id = mNextId++;
        mWaits.emplace(id, Wait{std::chrono::steady_clock::now() + WAIT_BOUND, std::move(what)});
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
            // The first wait ends first: ids rise with the time of arming,
            // and every bound is as long. Its deadline is copied, since
            // disarming it frees it while the watchdog sleeps on it.
            const Wait& first = mWaits.begin()->second;
            const std::chrono::steady_clock::time_point deadline = first.deadline;
            if (std::chrono::steady_clock::now() >= deadline) {
                giveUp(first.what);
            }
            mChanged.wait_until(hold, deadline);
        }
    }

    [[noreturn]] static void giveUp(const std::string& what) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        ADD_FAILURE() << (test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : "")
                      << ": waited " << WAIT_BOUND.count() << " s for " << what << " in vain";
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

BoundedWait::BoundedWait(std::string what) : mId(Watchdog::get().arm(std::move(what))) {}

BoundedWait::~BoundedWait() {
    Watchdog::get().disarm(mId);
}

}  // namespace harlix::testing
