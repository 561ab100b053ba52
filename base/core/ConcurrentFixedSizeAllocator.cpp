#include "base/core/ConcurrentFixedSizeAllocator.h"

#include <cstdlib>
#include <new>

#include "base/core/AllocatorsToExpand.h"
#include "base/core/ConcurrentAllocator.h"
#include "base/core/Debug.h"
#include "base/core/Exceptions.h"
#include "base/core/StringBuilder.h"

namespace base::core {

namespace {

// The block size of a pool's class, checked before anything is sized by it.
uint32_t blockSizeOfClass(int sizeClass, uint32_t blockCount) {
    HX_ASSERT_IN_RANGE(sizeClass, 0, ConcurrentAllocator::NUM_SIZE_CLASSES - 1);
    HX_ASSERT(blockCount > 0, "A pool needs at least one block");
    if (sizeClass < 0 || sizeClass >= ConcurrentAllocator::NUM_SIZE_CLASSES) {
        StringBuilder message("No size class ");
        throw RuntimeException(message + sizeClass);
    }
    return static_cast<uint32_t>(ConcurrentAllocator::classSize(sizeClass));
}

char* allocateRegion(std::size_t size) {
    auto* region = static_cast<char*>(std::malloc(size));
    if (region == nullptr) {
        throw std::bad_alloc();
    }
    return region;
}

}  // namespace

ConcurrentFixedSizeAllocator::ConcurrentFixedSizeAllocator(int sizeClass, uint32_t blockCount,
                                                           const String& name)
    : mSizeClass(sizeClass),
      mBlockSize(blockSizeOfClass(sizeClass, blockCount)),
      mFreeBlocks(blockCount, name),
      mRegionStart(allocateRegion(std::size_t{mBlockSize} * blockCount)),
      mRegionEnd(mRegionStart + std::size_t{mBlockSize} * blockCount) {
    for (char* block = mRegionStart; block < mRegionEnd; block += mBlockSize) {
        mFreeBlocks.push(block);
    }
}

ConcurrentFixedSizeAllocator::~ConcurrentFixedSizeAllocator() {
    if (hasRegion()) {
        deinit();
    }
}

void* ConcurrentFixedSizeAllocator::allocate() {
    for (ConcurrentFixedSizeAllocator* pool = this; pool != nullptr; pool = pool->getNext()) {
        if (void* block = pool->mFreeBlocks.pop()) {
            return block;
        }
    }
    void* block = std::malloc(mBlockSize);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void ConcurrentFixedSizeAllocator::append(ConcurrentFixedSizeAllocator* pool) {
    ConcurrentFixedSizeAllocator* last = this;
    ConcurrentFixedSizeAllocator* expected = nullptr;
    while (!last->mNext.compare_exchange_weak(expected, pool)) {
        if (expected != nullptr) {
            last = expected;
            expected = nullptr;
        }
    }
}

void ConcurrentFixedSizeAllocator::deinit() {
    getAllocatorsToExpand().allocatorDestroyed(this);
    while (void* block = mFreeBlocks.pop()) {
        if (!holds(block)) {
            std::free(block);
        }
    }
    std::free(mRegionStart);
    mRegionStart = nullptr;
    mRegionEnd = nullptr;
    delete mNext.exchange(nullptr);
}

}  // namespace base::core
