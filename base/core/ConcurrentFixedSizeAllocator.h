#pragma once

#include <atomic>
#include <cstdint>

#include "base/core/LockfreeConcurrentQueueV3.h"
#include "base/core/String.h"

namespace base::core {

// A pool of blocks of one size class: its own blocks lie in one contiguous
// region, and the free ones wait in a lock-free queue. Pools of a class form a
// chain; allocation tries each pool in turn and falls back to malloc.
class ConcurrentFixedSizeAllocator {
public:
    // A pool of blockCount (at least 1) blocks of the class's size; throws
    // std::bad_alloc when the region cannot be had. A class outside 0 to 11
    // is an assertion failure and then a RuntimeException.
    ConcurrentFixedSizeAllocator(int sizeClass, uint32_t blockCount, const String& name);
    // Releases the pool and the rest of its chain, unless deinit already did.
    ~ConcurrentFixedSizeAllocator();
    ConcurrentFixedSizeAllocator(const ConcurrentFixedSizeAllocator&) = delete;
    ConcurrentFixedSizeAllocator& operator=(const ConcurrentFixedSizeAllocator&) = delete;

    // A free block of this pool or of a later one in the chain; when all are
    // used, a block from malloc. Throws std::bad_alloc when there is none.
    void* allocate();
    // Whether the block lies in this pool's own region.
    bool holds(const void* block) const { return mRegionStart <= block && block < mRegionEnd; }
    // Puts a block among the free ones; a block from elsewhere is freed with the pool.
    void giveBack(void* block) { mFreeBlocks.push(block); }

    // Appends a pool of the same class at the end of the chain; the chain owns it.
    void append(ConcurrentFixedSizeAllocator* pool);
    ConcurrentFixedSizeAllocator* getNext() const { return mNext.load(); }

    // Releases the region, the blocks malloc'ed for the pool and the rest of
    // the chain, and tells AllocatorsToExpand to forget the pool.
    void deinit();
    bool hasRegion() const { return mRegionStart != nullptr; }

    int getSizeClass() const { return mSizeClass; }
    uint32_t getBlockSize() const { return mBlockSize; }

private:
    const int mSizeClass;
    const uint32_t mBlockSize;
    LockfreeConcurrentQueueV3 mFreeBlocks;
    char* mRegionStart;
    char* mRegionEnd;
    std::atomic<ConcurrentFixedSizeAllocator*> mNext{nullptr};
};

}  // namespace base::core
