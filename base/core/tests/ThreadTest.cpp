// Joining, sleeping and the identity of threads.

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <thread>

#include "base/core/Thread.h"
#include "base/core/ThreadId.h"
#include "threads/RunningThread.h"

using namespace base::core;
using harlix::testing::RunningThread;

namespace {

struct IntervalCase {
    const char* name;
    double seconds;
    time_t wholeSeconds;
    long nanoseconds;
};

class SleepIntervalTest : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(SleepIntervalTest, IsRoundedToWholeMicroseconds) {
    const timespec interval = Thread::sleepInterval(GetParam().seconds);
    EXPECT_EQ(interval.tv_sec, GetParam().wholeSeconds);
    EXPECT_EQ(interval.tv_nsec, GetParam().nanoseconds);
}

// seconds x 1,000,000 + 0.5 microseconds, truncated; never negative, and a
// second or more is passed as whole seconds plus the rest.
INSTANTIATE_TEST_SUITE_P(
        Durations, SleepIntervalTest,
        ::testing::Values(IntervalCase{"Zero", 0.0, 0, 0}, IntervalCase{"OneSecond", 1.0, 1, 0},
                          IntervalCase{"BelowHalfAMicrosecond", 0.0000004, 0, 0},
                          IntervalCase{"AboveHalfAMicrosecond", 0.0000006, 0, 1000},
                          IntervalCase{"RoundsUpIntoTheNextSecond", 1.9999996, 2, 0},
                          IntervalCase{"SecondsAndAFraction", 2.5, 2, 500000000},
                          IntervalCase{"Negative", -3.0, 0, 0},
                          IntervalCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 0, 0},
                          IntervalCase{"Endless", std::numeric_limits<double>::infinity(), 18446744073709,
                                       551615000}),
        [](const auto& info) { return std::string(info.param.name); });

TEST(ThreadSleep, BlocksForAtLeastTheInterval) {
    const auto start = std::chrono::steady_clock::now();
    Thread::sleepFor(0.002);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2));
}

TEST(ThreadJoin, WithoutAThreadOnlyMarksItJoined) {
    SmartPtr<Thread> thread = new Thread();
    EXPECT_EQ(thread->getState(), Thread::STATE_NO_THREAD);

    thread->join();
    EXPECT_EQ(thread->getState(), Thread::STATE_JOINED);
    thread->join();
    EXPECT_EQ(thread->getState(), Thread::STATE_JOINED);
}

TEST(ThreadJoin, WaitsForTheThreadToEnd) {
    RunningThread running;
    std::atomic<bool> bodyEnded{false};
    running.body = [&](Thread&) { bodyEnded = true; };
    EXPECT_EQ(running.thread()->getState(), Thread::STATE_RUNNING);
    running.letGo();

    running.thread()->join();

    EXPECT_TRUE(bodyEnded.load());
    EXPECT_EQ(running.thread()->getState(), Thread::STATE_JOINED);
}

TEST(ThreadJoin, FromTwoThreadsBothWaitForTheEnd) {
    RunningThread running;
    std::atomic<bool> bodyEnded{false};
    running.body = [&](Thread&) { bodyEnded = true; };
    std::atomic<int> joinersStarted{0};
    std::atomic<int> joinersBeforeTheEnd{0};
    auto joiner = [&] {
        joinersStarted.fetch_add(1);
        running.thread()->join();
        joinersBeforeTheEnd.fetch_add(bodyEnded.load() ? 0 : 1);
    };
    std::thread first(joiner);
    std::thread second(joiner);
    while (joinersStarted.load() < 2) {
        std::this_thread::yield();
    }

    running.letGo();
    first.join();
    second.join();

    EXPECT_EQ(joinersBeforeTheEnd.load(), 0);
    EXPECT_EQ(running.thread()->getState(), Thread::STATE_JOINED);
}

TEST(ThreadJoin, ByTheThreadItselfReturnsAtOnceAndLeavesTheState) {
    RunningThread running;
    std::atomic<int> stateAfterSelfJoin{-1};
    running.body = [&](Thread& self) {
        self.join();
        stateAfterSelfJoin = self.getState();
    };
    running.letGo();

    running.thread()->join();

    EXPECT_EQ(stateAfterSelfJoin.load(), Thread::STATE_RUNNING);
    EXPECT_EQ(running.thread()->getState(), Thread::STATE_JOINED);
}

TEST(ThreadIdTest, IsCurrentOnlyOnTheThreadThatMadeIt) {
    const ThreadId madeHere;
    bool currentElsewhere = true;
    std::thread([&] { currentElsewhere = madeHere.isCurrentThread(); }).join();

    EXPECT_TRUE(madeHere.isCurrentThread());
    EXPECT_FALSE(currentElsewhere);
}

TEST(ThreadIdTest, ANullHandleIsNeverCurrent) {
    EXPECT_FALSE(ThreadId(pthread_t{}).isCurrentThread());
}

}  // namespace
