#include "base/core/ConcurrentAllocator.h"

#include <cstdlib>
#include <new>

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
        int middle = (low + high) / 2;
        if ((std::size_t{8} << middle) >= size) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

void* ConcurrentAllocator::allocate(std::size_t size) {
    void* memory = std::malloc(size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void ConcurrentAllocator::deallocate(void* pointer, std::size_t) {
    std::free(pointer);
}

ConcurrentAllocator::~ConcurrentAllocator() = default;

}  // namespace base::core
