#pragma once

#include <atomic>
#include <vector>

#include "base/core/Mutex.h"
#include "base/core/Object.h"
#include "base/core/Semaphore.h"
#include "base/core/Thread.h"

namespace base::core {

class ConcurrentFixedSizeAllocator;

// The pools that a worker thread keeps topped up. When the last of them goes,
// the worker is stopped and joined; at exit the worker is stopped whatever
// remains.
class AllocatorsToExpand {
public:
    static constexpr std::size_t RESERVED_ALLOCATORS = 64;

    AllocatorsToExpand();
    ~AllocatorsToExpand();
    AllocatorsToExpand(const AllocatorsToExpand&) = delete;
    AllocatorsToExpand& operator=(const AllocatorsToExpand&) = delete;

    void addAllocator(ConcurrentFixedSizeAllocator* pool);
    // Forgets a pool that is being released; stops the worker when it was the last.
    void allocatorDestroyed(ConcurrentFixedSizeAllocator* pool);
    std::vector<ConcurrentFixedSizeAllocator*> getAllocators() const;

    void setWorker(const SmartPtr<Thread>& worker);
    SmartPtr<Thread> getWorker() const;

private:
    std::atomic<bool> mShuttingDown{false};
    mutable RecursiveMutex mMutex;
    std::vector<ConcurrentFixedSizeAllocator*> mAllocators;
    SmartPtr<Thread> mWorker;
    SemaphoreTemplate<semaphore_t> mSemaphore{1};
};

// The process-wide instance, made on first use.
AllocatorsToExpand& getAllocatorsToExpand();

}  // namespace base::core
