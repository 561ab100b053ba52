// The counting semaphore over the Mach stand-in: counting, the retries of
// interrupted calls, and the failures that end the process.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "base/core/Exceptions.h"
#include "base/core/Semaphore.h"
#include "standin/MachControl.h"

using namespace base::core;
using standin::mach::callCount;
using standin::mach::MachFunction;
using standin::mach::semaphoreValue;
using Semaphore = SemaphoreTemplate<semaphore_t>;

namespace {

class SemaphoreTest : public ::testing::Test {
protected:
    void TearDown() override { standin::mach::clearInjectedResults(); }

    // Blocks until the stand-in has seen `calls` calls of function in all, or done is set.
    static void awaitCalls(MachFunction function, unsigned calls, const std::atomic<bool>& done) {
        while (callCount(function) < calls && !done.load()) {
            std::this_thread::yield();
        }
    }
};

class SemaphoreInitialValueTest : public SemaphoreTest, public ::testing::WithParamInterface<int> {};

TEST_P(SemaphoreInitialValueTest, IsTheKernelCount) {
    Semaphore semaphore(GetParam());
    EXPECT_EQ(semaphoreValue(semaphore.getSemaphore()), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Values, SemaphoreInitialValueTest, ::testing::Values(0, 1, 5));

TEST_F(SemaphoreTest, WaitTakesOneAndSignalAddsOne) {
    Semaphore semaphore(1);

    semaphore.wait();
    EXPECT_EQ(semaphoreValue(semaphore.getSemaphore()), 0);
    semaphore.signal();
    EXPECT_EQ(semaphoreValue(semaphore.getSemaphore()), 1);
}

TEST_F(SemaphoreTest, SignalReleasesAWaiter) {
    Semaphore semaphore(0);
    std::thread waiter([&] { semaphore.wait(); });

    semaphore.signal();
    waiter.join();

    EXPECT_EQ(semaphoreValue(semaphore.getSemaphore()), 0) << "the waiter took the signal";
}

TEST_F(SemaphoreTest, AnInterruptedWaitWaitsAgainUntilASignal) {
    Semaphore semaphore(0);
    const unsigned waitsBefore = callCount(MachFunction::semaphoreWait);
    standin::mach::injectResult(MachFunction::semaphoreWait, KERN_ABORTED);
    std::atomic<bool> returned{false};
    std::thread waiter([&] {
        semaphore.wait();
        returned = true;
    });

    awaitCalls(MachFunction::semaphoreWait, waitsBefore + 2, returned);
    EXPECT_FALSE(returned.load()) << "returned after the interruption";
    semaphore.signal();
    waiter.join();

    EXPECT_EQ(callCount(MachFunction::semaphoreWait), waitsBefore + 2);
    EXPECT_EQ(semaphoreValue(semaphore.getSemaphore()), 0);
}

TEST_F(SemaphoreTest, AnInterruptedSignalIsRepeated) {
    Semaphore semaphore(0);
    const unsigned signalsBefore = callCount(MachFunction::semaphoreSignal);
    standin::mach::injectResult(MachFunction::semaphoreSignal, KERN_ABORTED, 2);

    semaphore.signal();

    EXPECT_EQ(callCount(MachFunction::semaphoreSignal), signalsBefore + 3);
    EXPECT_EQ(semaphoreValue(semaphore.getSemaphore()), 1);
}

TEST_F(SemaphoreTest, AFailedSignalIsIgnored) {
    Semaphore semaphore(0);
    const unsigned signalsBefore = callCount(MachFunction::semaphoreSignal);
    standin::mach::injectResult(MachFunction::semaphoreSignal, KERN_INVALID_ARGUMENT);

    semaphore.signal();

    EXPECT_EQ(callCount(MachFunction::semaphoreSignal), signalsBefore + 1);
    EXPECT_EQ(semaphoreValue(semaphore.getSemaphore()), 0);
}

TEST_F(SemaphoreTest, ARefusedCreationThrowsAndHoldsNothing) {
    const std::size_t liveBefore = standin::mach::liveSemaphoreCount();
    standin::mach::injectResult(MachFunction::semaphoreCreate, KERN_RESOURCE_SHORTAGE);

    try {
        Semaphore semaphore(0);
        FAIL() << "made a semaphore the kernel refused";
    } catch (const RuntimeException& exception) {
        EXPECT_EQ(exception.getMessage().getStdString(), "Could not initialize semaphore");
    }
    EXPECT_EQ(standin::mach::liveSemaphoreCount(), liveBefore);
}

TEST_F(SemaphoreTest, DestructionDestroysTheKernelSemaphore) {
    const std::size_t liveBefore = standin::mach::liveSemaphoreCount();
    semaphore_t name = 0;
    {
        Semaphore semaphore(3);
        name = semaphore.getSemaphore();
        EXPECT_EQ(standin::mach::liveSemaphoreCount(), liveBefore + 1);
    }
    EXPECT_EQ(standin::mach::liveSemaphoreCount(), liveBefore);
    EXPECT_EQ(semaphoreValue(name), std::nullopt);
}

TEST_F(SemaphoreTest, AFailedWaitEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
            {
                Semaphore semaphore(1);
                standin::mach::injectResult(MachFunction::semaphoreWait, KERN_INVALID_ARGUMENT);
                semaphore.wait();
            },
            "Fatal state: semaphore_wait\\(\\) failed: 4");
}

// A semaphore of the named kind, which this class may not destroy.
class NamedKindSemaphore : public Semaphore {
public:
    explicit NamedKindSemaphore(semaphore_t semaphore) : Semaphore(semaphore, "named", KIND_NAMED) {}
};

TEST_F(SemaphoreTest, DestroyingANamedSemaphoreHereEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
            {
                semaphore_t name = 0;
                semaphore_create(mach_task_self(), &name, SYNC_POLICY_FIFO, 0);
                NamedKindSemaphore semaphore(name);
            },
            "Illegal state: Use NamedSemaphore instead\\.");
}

}  // namespace
