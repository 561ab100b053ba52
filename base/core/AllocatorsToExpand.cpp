#include "base/core/AllocatorsToExpand.h"

#include <algorithm>
#include <utility>

namespace base::core {

namespace {

void stopAndJoin(const SmartPtr<Thread>& worker) {
    worker->requestStop();
    worker->join();
}

}  // namespace

AllocatorsToExpand::AllocatorsToExpand() {
    mAllocators.reserve(RESERVED_ALLOCATORS);
}

AllocatorsToExpand::~AllocatorsToExpand() {
    mShuttingDown.store(true);
    ScopedLock locked(mMutex);
    if (mWorker) {
        stopAndJoin(mWorker);
        mWorker.release();
    }
}

void AllocatorsToExpand::addAllocator(ConcurrentFixedSizeAllocator* pool) {
    ScopedLock locked(mMutex);
    mAllocators.push_back(pool);
}

void AllocatorsToExpand::allocatorDestroyed(ConcurrentFixedSizeAllocator* pool) {
    if (mShuttingDown.load()) {
        return;
    }
    SmartPtr<Thread> worker;
    {
        ScopedLock locked(mMutex);
        const auto found = std::find(mAllocators.begin(), mAllocators.end(), pool);
        if (found == mAllocators.end()) {
            return;
        }
        mAllocators.erase(found);
        if (!mAllocators.empty()) {
            return;
        }
        worker = std::move(mWorker);
    }
    // Joined outside the lock: the worker may need it to finish its round.
    if (worker) {
        stopAndJoin(worker);
        worker.release();
    }
    mSemaphore.signal();
}

std::vector<ConcurrentFixedSizeAllocator*> AllocatorsToExpand::getAllocators() const {
    ScopedLock locked(mMutex);
    return mAllocators;
}

void AllocatorsToExpand::setWorker(const SmartPtr<Thread>& worker) {
    ScopedLock locked(mMutex);
    mWorker = worker;
}

SmartPtr<Thread> AllocatorsToExpand::getWorker() const {
    ScopedLock locked(mMutex);
    return mWorker;
}

AllocatorsToExpand& getAllocatorsToExpand() {
    static AllocatorsToExpand allocatorsToExpand;
    return allocatorsToExpand;
}

}  // namespace base::core
