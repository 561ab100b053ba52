// The Mach semaphore stand-in: its kernel semantics and its control side.

#include <gtest/gtest.h>
#include <mach/mach.h>
#include <pthread.h>

#include <atomic>
#include <csignal>
#include <thread>
#include <vector>

#include "standin/MachControl.h"

using standin::mach::MachFunction;

namespace {

class MachSemaphoreTest : public ::testing::Test {
protected:
    void TearDown() override {
        standin::mach::clearInjectedResults();
        for (semaphore_t semaphore : mMade) {
            semaphore_destroy(mach_task_self(), semaphore);
        }
    }

    semaphore_t make(int value) {
        semaphore_t semaphore = 0;
        EXPECT_EQ(semaphore_create(mach_task_self(), &semaphore, SYNC_POLICY_FIFO, value), KERN_SUCCESS);
        mMade.push_back(semaphore);
        return semaphore;
    }

private:
    std::vector<semaphore_t> mMade;
};

class MachSemaphoreValueTest : public MachSemaphoreTest, public ::testing::WithParamInterface<int> {};

TEST_P(MachSemaphoreValueTest, StartsWithTheGivenCount) {
    const std::size_t liveBefore = standin::mach::liveSemaphoreCount();
    semaphore_t semaphore = make(GetParam());

    EXPECT_NE(semaphore, 0u);
    EXPECT_EQ(standin::mach::semaphoreValue(semaphore), GetParam());
    EXPECT_EQ(standin::mach::liveSemaphoreCount(), liveBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(Counts, MachSemaphoreValueTest, ::testing::Values(0, 1, 7));

TEST_F(MachSemaphoreTest, DestroyForgetsTheName) {
    const std::size_t liveBefore = standin::mach::liveSemaphoreCount();
    semaphore_t semaphore = 0;
    ASSERT_EQ(semaphore_create(mach_task_self(), &semaphore, SYNC_POLICY_FIFO, 1), KERN_SUCCESS);

    EXPECT_EQ(semaphore_destroy(mach_task_self(), semaphore), KERN_SUCCESS);

    EXPECT_EQ(standin::mach::liveSemaphoreCount(), liveBefore);
    EXPECT_EQ(standin::mach::semaphoreValue(semaphore), std::nullopt);
    EXPECT_EQ(semaphore_signal(semaphore), KERN_INVALID_ARGUMENT);
    EXPECT_EQ(semaphore_wait(semaphore), KERN_INVALID_ARGUMENT);
    EXPECT_EQ(semaphore_destroy(mach_task_self(), semaphore), KERN_INVALID_ARGUMENT);
}

struct InvalidCreation {
    const char* name;
    task_t task;
    bool withNameOut;
    int policy;
    int value;
};

class MachSemaphoreInvalidCreationTest : public ::testing::TestWithParam<InvalidCreation> {};

TEST_P(MachSemaphoreInvalidCreationTest, IsRefused) {
    const InvalidCreation& creation = GetParam();
    const std::size_t liveBefore = standin::mach::liveSemaphoreCount();
    semaphore_t semaphore = 0;

    EXPECT_EQ(semaphore_create(creation.task, creation.withNameOut ? &semaphore : nullptr, creation.policy,
                               creation.value),
              KERN_INVALID_ARGUMENT);
    EXPECT_EQ(semaphore, 0u);
    EXPECT_EQ(standin::mach::liveSemaphoreCount(), liveBefore);
}

INSTANTIATE_TEST_SUITE_P(
        Arguments, MachSemaphoreInvalidCreationTest,
        ::testing::Values(InvalidCreation{"OtherTask", 0, true, SYNC_POLICY_FIFO, 0},
                          InvalidCreation{"NoNameOut", mach_task_self(), false, SYNC_POLICY_FIFO, 0},
                          InvalidCreation{"UnknownPolicy", mach_task_self(), true, 99, 0},
                          InvalidCreation{"NegativeCount", mach_task_self(), true, SYNC_POLICY_FIFO, -1}),
        [](const auto& info) { return std::string(info.param.name); });

TEST_F(MachSemaphoreTest, WaitTakesAndSignalGives) {
    semaphore_t semaphore = make(2);

    EXPECT_EQ(semaphore_wait(semaphore), KERN_SUCCESS);
    EXPECT_EQ(semaphore_wait(semaphore), KERN_SUCCESS);
    EXPECT_EQ(standin::mach::semaphoreValue(semaphore), 0);
    EXPECT_EQ(semaphore_signal(semaphore), KERN_SUCCESS);
    EXPECT_EQ(standin::mach::semaphoreValue(semaphore), 1);
}

TEST_F(MachSemaphoreTest, SignalReleasesABlockedWaiter) {
    semaphore_t semaphore = make(0);
    std::atomic<kern_return_t> waitResult{-1};
    std::thread waiter([&] { waitResult = semaphore_wait(semaphore); });

    EXPECT_EQ(semaphore_signal(semaphore), KERN_SUCCESS);
    waiter.join();

    EXPECT_EQ(waitResult.load(), KERN_SUCCESS);
    EXPECT_EQ(standin::mach::semaphoreValue(semaphore), 0);
}

TEST_F(MachSemaphoreTest, WaitInterruptedByASignalHandlerIsAborted) {
    // Without SA_RESTART the handler cuts the blocked sem_wait short.
    struct sigaction interrupting{};
    interrupting.sa_handler = [](int) {};
    sigemptyset(&interrupting.sa_mask);
    struct sigaction previous{};
    ASSERT_EQ(sigaction(SIGUSR1, &interrupting, &previous), 0);
    semaphore_t semaphore = make(0);
    std::atomic<kern_return_t> waitResult{-1};
    std::thread waiter([&] { waitResult = semaphore_wait(semaphore); });

    // A signal that lands before the wait has begun interrupts nothing; repeat until one does.
    while (waitResult.load() == -1) {
        pthread_kill(waiter.native_handle(), SIGUSR1);
        std::this_thread::yield();
    }
    waiter.join();
    sigaction(SIGUSR1, &previous, nullptr);

    EXPECT_EQ(waitResult.load(), KERN_ABORTED);
    EXPECT_EQ(standin::mach::semaphoreValue(semaphore), 0);
}

TEST_F(MachSemaphoreTest, InjectedResultsReplaceTheNextCallsOnly) {
    semaphore_t semaphore = make(1);
    const unsigned signalsBefore = standin::mach::callCount(MachFunction::semaphoreSignal);
    standin::mach::injectResult(MachFunction::semaphoreSignal, KERN_ABORTED, 2);

    EXPECT_EQ(semaphore_signal(semaphore), KERN_ABORTED);
    EXPECT_EQ(semaphore_signal(semaphore), KERN_ABORTED);
    EXPECT_EQ(standin::mach::semaphoreValue(semaphore), 1);
    EXPECT_EQ(semaphore_signal(semaphore), KERN_SUCCESS);
    EXPECT_EQ(standin::mach::semaphoreValue(semaphore), 2);
    EXPECT_EQ(standin::mach::callCount(MachFunction::semaphoreSignal), signalsBefore + 3);
}

TEST_F(MachSemaphoreTest, InjectedCreationFailureMakesNothing) {
    const std::size_t liveBefore = standin::mach::liveSemaphoreCount();
    standin::mach::injectResult(MachFunction::semaphoreCreate, KERN_RESOURCE_SHORTAGE);
    semaphore_t semaphore = 0;

    EXPECT_EQ(semaphore_create(mach_task_self(), &semaphore, SYNC_POLICY_FIFO, 0), KERN_RESOURCE_SHORTAGE);
    EXPECT_EQ(semaphore, 0u);
    EXPECT_EQ(standin::mach::liveSemaphoreCount(), liveBefore);
}

TEST_F(MachSemaphoreTest, ClearedInjectionsAreNotReturned) {
    semaphore_t semaphore = make(1);
    standin::mach::injectResult(MachFunction::semaphoreWait, KERN_FAILURE);
    standin::mach::clearInjectedResults();

    EXPECT_EQ(semaphore_wait(semaphore), KERN_SUCCESS);
    EXPECT_EQ(standin::mach::semaphoreValue(semaphore), 0);
}

TEST_F(MachSemaphoreTest, RunningOutOfNamesIsAResourceShortage) {
    std::vector<semaphore_t> made;
    semaphore_t semaphore = 0;
    kern_return_t result = KERN_SUCCESS;
    while ((result = semaphore_create(mach_task_self(), &semaphore, SYNC_POLICY_FIFO, 0)) == KERN_SUCCESS) {
        made.push_back(semaphore);
    }
    const std::size_t liveAtLimit = standin::mach::liveSemaphoreCount();
    for (semaphore_t each : made) {
        semaphore_destroy(mach_task_self(), each);
    }

    EXPECT_EQ(result, KERN_RESOURCE_SHORTAGE);
    EXPECT_FALSE(made.empty());
    EXPECT_EQ(liveAtLimit, made.size() + standin::mach::liveSemaphoreCount());
    // Destroyed names are free again.
    make(0);
}

}  // namespace
