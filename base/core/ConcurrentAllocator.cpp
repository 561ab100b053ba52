#include "base/core/ConcurrentAllocator.h"

#include <cstdlib>
#include <new>

#include "base/core/ConcurrentFixedSizeAllocator.h"

namespace base::core {

ConcurrentAllocator& ConcurrentAllocator::getGeneral() {
    static ConcurrentAllocator sDefault;
    return sDefault;
}

int ConcurrentAllocator::sizeClassOf(std::size_t size) {
    if (size > MAX_CLASS_SIZE) {
        return -1;
    }
    int low = 0;
    int high = NUM_SIZE_CLASSES - 1;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (classSize(middle) >= size) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

void* ConcurrentAllocator::allocate(std::size_t size) {
    const int sizeClass = sizeClassOf(size);
    if (sizeClass >= 0) {
        if (ConcurrentFixedSizeAllocator* pool = mPools[sizeClass].load()) {
            return pool->allocate();
        }
    }
    void* memory = std::malloc(size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void ConcurrentAllocator::deallocate(void* pointer, std::size_t size) {
    if (pointer == nullptr) {
        return;
    }
    const int sizeClass = sizeClassOf(size);
    if (sizeClass >= 0) {
        for (ConcurrentFixedSizeAllocator* pool = mPools[sizeClass].load(); pool != nullptr;
             pool = pool->getNext()) {
            if (pool->holds(pointer)) {
                pool->giveBack(pointer);
                return;
            }
        }
    }
    std::free(pointer);
}

void ConcurrentAllocator::addPool(UniquePtr<ConcurrentFixedSizeAllocator> pool) {
    ConcurrentFixedSizeAllocator* added = pool.release();
    ConcurrentFixedSizeAllocator* first = nullptr;
    if (!mPools[added->getSizeClass()].compare_exchange_strong(first, added)) {
        first->append(added);
    }
}

ConcurrentAllocator::~ConcurrentAllocator() {
    for (int sizeClass = NUM_SIZE_CLASSES - 1; sizeClass >= 0; --sizeClass) {
        delete mPools[sizeClass].exchange(nullptr);
    }
}

}  // namespace base::core
