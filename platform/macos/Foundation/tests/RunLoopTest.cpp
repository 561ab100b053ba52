// The Foundation stand-in's run loops, threads and timers: the order of work
// handed to the main thread, waiting hand-overs, stopping a loop from another
// thread, and timers on the clock that the test moves.

#include <Foundation/Foundation.h>
#include <dispatch/dispatch.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <standin/FoundationControl.h>

#include <chrono>
#include <cstddef>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using standin::foundation::advanceClock;
using standin::foundation::clockNow;
using standin::foundation::runMainLoopUntilIdle;

// What the work of a test did, in order, from any thread.
class Journal {
public:
    void add(std::string entry) {
        std::lock_guard<std::mutex> hold(mLock);
        mEntries.push_back(std::move(entry));
    }
    std::vector<std::string> entries() const {
        std::lock_guard<std::mutex> hold(mLock);
        return mEntries;
    }

private:
    mutable std::mutex mLock;
    std::vector<std::string> mEntries;
};

// The test's thread is the main thread and the clock stands still unless the
// test moves it.
class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        standin::foundation::useManualClock(1000.0);
        runMainLoopUntilIdle();
    }
    void TearDown() override {
        runMainLoopUntilIdle();
        standin::foundation::useSteadyClock();
    }

    // Any object can hand work over; this one lives as long as the process.
    ns::NSObject* const mReceiver = NSSTR("receiver");
    Journal mJournal;
};

TEST_F(MainLoopTest, HandedOverWorkRunsInTheOrderItWasHandedOver) {
    mReceiver->performSelectorOnMainThread([this] { mJournal.add("perform 1"); }, false);
    dispatch_async(dispatch_get_main_queue(), [this] { mJournal.add("dispatch"); });
    ns::NSRunLoop::mainRunLoop()->performBlock([this] { mJournal.add("block"); });
    mReceiver->performSelectorOnMainThread([this] { mJournal.add("perform 2"); }, false);
    EXPECT_TRUE(mJournal.entries().empty());

    EXPECT_EQ(runMainLoopUntilIdle(), 4u);
    EXPECT_EQ(mJournal.entries(), (std::vector<std::string>{"perform 1", "dispatch", "block", "perform 2"}));
}

TEST_F(MainLoopTest, AWaitingHandOverOnTheMainThreadRunsAtOnce) {
    mReceiver->performSelectorOnMainThread([this] { mJournal.add("queued"); }, false);
    mReceiver->performSelectorOnMainThread([this] { mJournal.add("waited"); }, true);
    EXPECT_EQ(mJournal.entries(), (std::vector<std::string>{"waited"}));

    runMainLoopUntilIdle();
    EXPECT_EQ(mJournal.entries(), (std::vector<std::string>{"waited", "queued"}));
}

TEST_F(MainLoopTest, WorkHandedOverByWorkRunsInTheSameRun) {
    dispatch_async(dispatch_get_main_queue(), [this] {
        mJournal.add("first");
        dispatch_async(dispatch_get_main_queue(), [this] { mJournal.add("second"); });
    });

    EXPECT_EQ(runMainLoopUntilIdle(), 2u);
    EXPECT_EQ(mJournal.entries(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(MainLoopTest, AWaitingHandOverFromAnotherThreadReturnsOnceTheMainThreadRanIt) {
    const std::thread::id testThread = std::this_thread::get_id();
    std::thread other([&] {
        mReceiver->performSelectorOnMainThread(
                [&] {
                    mJournal.add(std::this_thread::get_id() == testThread && ns::NSThread::isMainThread()
                                         ? "ran on the main thread"
                                         : "ran elsewhere");
                },
                true);
        mJournal.add("hand-over returned");
        dispatch_async(dispatch_get_main_queue(), [] { ns::NSRunLoop::mainRunLoop()->stop(); });
    });

    ns::NSRunLoop::mainRunLoop()->run();
    other.join();
    EXPECT_EQ(mJournal.entries(), (std::vector<std::string>{"ran on the main thread", "hand-over returned"}));
}

TEST_F(MainLoopTest, StopFromAnotherThreadEndsTheRun) {
    std::thread other([this] {
        // Returns only once the main thread runs its loop.
        mReceiver->performSelectorOnMainThread([] {}, true);
        ns::NSRunLoop::mainRunLoop()->stop();
    });

    ns::NSRunLoop::mainRunLoop()->run();
    other.join();
}

TEST_F(MainLoopTest, StopWhileTheLoopIsNotRunningEndsNoLaterRun) {
    ns::NSRunLoop::mainRunLoop()->stop();
    dispatch_async(dispatch_get_main_queue(), [this] { mJournal.add("ran"); });

    EXPECT_EQ(ns::NSRunLoop::mainRunLoop()->runUntilDate(clockNow() + 1, true),
              ns::NSRunLoopRunResult::HandledSource);
    EXPECT_EQ(mJournal.entries(), (std::vector<std::string>{"ran"}));
}

TEST_F(MainLoopTest, AStopForARunThatEndedAnywayEndsNoLaterRun) {
    ns::NSRunLoop* loop = ns::NSRunLoop::mainRunLoop();
    loop->performBlock([loop] { loop->stop(); });
    loop->performBlock([this] { mJournal.add("ran"); });

    EXPECT_EQ(loop->runUntilDate(clockNow() + 1, true), ns::NSRunLoopRunResult::HandledSource);
    EXPECT_EQ(loop->runUntilDate(clockNow() + 1, true), ns::NSRunLoopRunResult::HandledSource);
    EXPECT_EQ(mJournal.entries(), (std::vector<std::string>{"ran"}));
}

TEST_F(MainLoopTest, ARunUntilADateEndsWhenTheClockReachesIt) {
    const double limit = clockNow() + 5;
    std::thread mover([] { advanceClock(5); });

    EXPECT_EQ(ns::NSRunLoop::mainRunLoop()->runUntilDate(limit, false), ns::NSRunLoopRunResult::TimedOut);
    mover.join();
    EXPECT_EQ(clockNow(), limit);
}

TEST_F(MainLoopTest, WhicheverThreadRunsTheMainLoopIsTheMainThread) {
    dispatch_async(dispatch_get_main_queue(), [this] {
        mJournal.add(ns::NSThread::isMainThread() &&
                                     ns::NSThread::currentThread() == ns::NSThread::mainThread()
                             ? "main"
                             : "not main");
    });
    std::thread other([] { runMainLoopUntilIdle(); });
    other.join();

    EXPECT_EQ(mJournal.entries(), (std::vector<std::string>{"main"}));
    EXPECT_FALSE(ns::NSThread::isMainThread());
    runMainLoopUntilIdle();
    EXPECT_TRUE(ns::NSThread::isMainThread());
}

TEST_F(MainLoopTest, AOneShotTimerFiresOnceAtItsDate) {
    int fired = 0;
    ns::NSTimer* timer =
            ns::NSTimer::scheduledTimerWithTimeInterval(0.25, false, [&](ns::NSTimer*) { ++fired; });
    ns::Ref<ns::NSTimer> held = ns::Ref<ns::NSTimer>::retain(timer);
    EXPECT_EQ(timer->fireDate(), 1000.25);

    advanceClock(0.125);
    EXPECT_EQ(runMainLoopUntilIdle(), 0u);
    advanceClock(0.125);
    EXPECT_EQ(runMainLoopUntilIdle(), 1u);
    advanceClock(10);
    runMainLoopUntilIdle();

    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(MainLoopTest, ARepeatingTimerFiresOnceForMissedIntervalsAndKeepsItsPhase) {
    std::vector<double> firedAt;
    ns::NSTimer* timer = ns::NSTimer::scheduledTimerWithTimeInterval(
            0.25, true, [&](ns::NSTimer*) { firedAt.push_back(clockNow()); });
    timer->setTolerance(0.125);

    advanceClock(1.0);
    runMainLoopUntilIdle();
    EXPECT_EQ(timer->fireDate(), 1001.25);
    advanceClock(0.25);
    runMainLoopUntilIdle();

    EXPECT_EQ(firedAt, (std::vector<double>{1001.0, 1001.25}));
    EXPECT_TRUE(timer->isValid());
    EXPECT_EQ(timer->tolerance(), 0.125);
    timer->invalidate();
}

TEST_F(MainLoopTest, AnInvalidatedTimerNeverFiresAgain) {
    int fired = 0;
    ns::NSTimer* timer = ns::NSTimer::scheduledTimerWithTimeInterval(0.5, true, [&](ns::NSTimer* self) {
        if (++fired == 2) {
            self->invalidate();
        }
    });
    ns::Ref<ns::NSTimer> held = ns::Ref<ns::NSTimer>::retain(timer);
    for (int i = 0; i < 4; ++i) {
        advanceClock(0.5);
        runMainLoopUntilIdle();
    }
    EXPECT_EQ(fired, 2);

    ns::NSTimer* unfired =
            ns::NSTimer::scheduledTimerWithTimeInterval(0.5, false, [&](ns::NSTimer*) { ++fired; });
    unfired->invalidate();
    advanceClock(1);
    EXPECT_EQ(runMainLoopUntilIdle(), 0u);
    EXPECT_EQ(fired, 2);
}

TEST_F(MainLoopTest, ATimerOfAnotherThreadsLoopFiresWhenTheClockReachesIt) {
    std::promise<void> scheduled;
    std::thread other([&] {
        ns::NSAutoreleasePool pool;
        ns::NSTimer::scheduledTimerWithTimeInterval(0.5, false, [this](ns::NSTimer*) {
            mJournal.add(ns::NSThread::isMainThread() ? "fired on the main thread" : "fired on its thread");
            ns::NSRunLoop::currentRunLoop()->stop();
        });
        scheduled.set_value();
        ns::NSRunLoop::currentRunLoop()->run();
    });
    scheduled.get_future().wait();

    advanceClock(0.5);
    other.join();
    EXPECT_EQ(mJournal.entries(), (std::vector<std::string>{"fired on its thread"}));
}

// A started thread holds its object, its run loop and its name until it has
// ended; objects still alive then belong to no one.
bool allObjectsReleasedWithin(std::size_t liveBefore, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (standin::foundation::liveObjectCount() != liveBefore) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST_F(MainLoopTest, AThreadRunsItsBlockWithItsNameAndRunLoop) {
    ns::NSString* const threadName = NSSTR("Metal Paint Scheduler");
    const std::size_t liveBefore = standin::foundation::liveObjectCount();
    std::promise<void> ended;
    ns::NSThread* thread = ns::NSThread::alloc()->initWithBlock([&] {
        char systemName[16] = {};
        pthread_getname_np(pthread_self(), systemName, sizeof systemName);
        mJournal.add(systemName);
        mJournal.add(ns::NSThread::currentThread()->name()->UTF8String());
        ns::NSRunLoop::currentRunLoop()->run();
        ended.set_value();
    });
    thread->setName(threadName);
    thread->setQualityOfService(NSQualityOfServiceUserInteractive);
    thread->start();
    EXPECT_THROW(thread->start(), ns::Exception);

    mReceiver->performSelectorOnThread(
            thread,
            [&] {
                mJournal.add(ns::NSThread::currentThread() == thread ? "ran on the thread" : "ran elsewhere");
            },
            true);
    mReceiver->performSelectorOnThread(thread, [] { ns::NSRunLoop::currentRunLoop()->stop(); }, false);
    ended.get_future().wait();

    EXPECT_EQ(mJournal.entries(),
              (std::vector<std::string>{"Metal Paint Sch", "Metal Paint Scheduler", "ran on the thread"}));
    EXPECT_EQ(thread->qualityOfService(), NSQualityOfServiceUserInteractive);
    thread->release();
    EXPECT_TRUE(allObjectsReleasedWithin(liveBefore, std::chrono::seconds(10)));
}

}  // namespace
