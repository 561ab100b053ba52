// The registry of pools that a worker thread tops up: forgetting released
// pools, and stopping the worker when none is left or at exit.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/core/AllocatorsToExpand.h"
#include "base/core/ConcurrentFixedSizeAllocator.h"
#include "standin/MachControl.h"
#include "threads/RunningThread.h"

using namespace base::core;
using harlix::testing::RunningThread;
using standin::mach::MachFunction;

namespace {

class AllocatorsToExpandTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (ConcurrentFixedSizeAllocator*& pool : mPools) {
            pool = new ConcurrentFixedSizeAllocator(0, 1, "eight");
            mRegistry.addAllocator(pool);
        }
        mRegistry.setWorker(mWorker.thread());
    }
    void TearDown() override {
        standin::mach::clearInjectedResults();
        for (ConcurrentFixedSizeAllocator* pool : mPools) {
            delete pool;
        }
    }

    // Runs until the registry asks it to stop, as a pool's worker does.
    RunningThread mWorker;
    AllocatorsToExpand mRegistry;
    ConcurrentFixedSizeAllocator* mPools[3] = {};
};

TEST_F(AllocatorsToExpandTest, AReleasedPoolIsForgottenAndTheOthersKeepTheirOrder) {
    mRegistry.allocatorDestroyed(mPools[1]);

    EXPECT_EQ(mRegistry.getAllocators(), (std::vector{mPools[0], mPools[2]}));
    EXPECT_EQ(mRegistry.getWorker().get(), mWorker.thread().get());
    EXPECT_FALSE(mWorker.thread()->isStopRequested());
}

TEST_F(AllocatorsToExpandTest, AnUnknownPoolChangesNothing) {
    ConcurrentFixedSizeAllocator stranger(0, 1, "stranger");

    mRegistry.allocatorDestroyed(&stranger);

    EXPECT_EQ(mRegistry.getAllocators(), (std::vector{mPools[0], mPools[1], mPools[2]}));
    EXPECT_FALSE(mWorker.thread()->isStopRequested());
}

TEST_F(AllocatorsToExpandTest, TheLastReleasedPoolStopsTheWorkerAndSignals) {
    const unsigned signalsBefore = standin::mach::callCount(MachFunction::semaphoreSignal);
    mRegistry.allocatorDestroyed(mPools[0]);
    mRegistry.allocatorDestroyed(mPools[2]);
    standin::mach::injectResult(MachFunction::semaphoreSignal, KERN_ABORTED);

    mRegistry.allocatorDestroyed(mPools[1]);

    EXPECT_TRUE(mRegistry.getAllocators().empty());
    EXPECT_TRUE(mWorker.thread()->isStopRequested());
    EXPECT_EQ(mWorker.thread()->getState(), Thread::STATE_JOINED);
    EXPECT_TRUE(mRegistry.getWorker().isNull());
    EXPECT_EQ(standin::mach::callCount(MachFunction::semaphoreSignal), signalsBefore + 2)
            << "the interrupted signal is repeated";
}

TEST(AllocatorsToExpand, DestructionStopsAndJoinsTheWorker) {
    RunningThread worker;
    {
        AllocatorsToExpand registry;
        registry.setWorker(worker.thread());
    }
    EXPECT_TRUE(worker.thread()->isStopRequested());
    EXPECT_EQ(worker.thread()->getState(), Thread::STATE_JOINED);
}

TEST(AllocatorsToExpand, APoolTellsTheProcessWideRegistryWhenItIsReleased) {
    ConcurrentFixedSizeAllocator pool(0, 1, "eight");
    getAllocatorsToExpand().addAllocator(&pool);

    pool.deinit();

    const std::vector<ConcurrentFixedSizeAllocator*> left = getAllocatorsToExpand().getAllocators();
    EXPECT_EQ(std::count(left.begin(), left.end(), &pool), 0);
}

}  // namespace
