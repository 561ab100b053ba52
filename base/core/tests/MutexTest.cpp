// The plain and the recursive lock: who may take them, and how often they
// must be given back.

#include <gtest/gtest.h>

#include <thread>

#include "base/core/Mutex.h"

using namespace base::core;

namespace {

// Whether another thread could take the lock right now (it gives it back at once).
bool isFreeForAnotherThread(AbstractMutex& mutex) {
    bool taken = false;
    std::thread([&] {
        taken = mutex.tryLock();
        if (taken) {
            mutex.unlock();
        }
    }).join();
    return taken;
}

TEST(Mutex, TryLockOnALockTheCallerHoldsFails) {
    Mutex mutex;
    EXPECT_FALSE(mutex.isRecursive());
    ASSERT_TRUE(mutex.tryLock());

    EXPECT_FALSE(mutex.tryLock());
    EXPECT_FALSE(isFreeForAnotherThread(mutex));

    mutex.unlock();
    EXPECT_TRUE(isFreeForAnotherThread(mutex));
}

TEST(Mutex, IsHeldAgainstOtherThreadsUntilUnlocked) {
    Mutex mutex;
    mutex.lock();
    EXPECT_FALSE(isFreeForAnotherThread(mutex));
    mutex.unlock();
    EXPECT_TRUE(isFreeForAnotherThread(mutex));
}

TEST(RecursiveMutex, ItsHolderTakesItAgainAndGivesItBackAsOften) {
    RecursiveMutex mutex;
    EXPECT_TRUE(mutex.isRecursive());
    mutex.lock();
    ASSERT_TRUE(mutex.tryLock());
    mutex.lock();

    mutex.unlock();
    EXPECT_FALSE(isFreeForAnotherThread(mutex));
    mutex.unlock();
    EXPECT_FALSE(isFreeForAnotherThread(mutex));
    mutex.unlock();
    EXPECT_TRUE(isFreeForAnotherThread(mutex));
}

TEST(ScopedLock, GivesTheLockBackWhenTheScopeIsLeftByAnException) {
    Mutex mutex;
    try {
        ScopedLock locked(mutex);
        EXPECT_FALSE(isFreeForAnotherThread(mutex));
        throw 1;
    } catch (int) {
    }
    EXPECT_TRUE(isFreeForAnotherThread(mutex));
}

}  // namespace
