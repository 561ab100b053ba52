#include "AllocationCount.h"

#include <cstdlib>
#include <new>

namespace harlix::testing::allocations {

namespace {

thread_local long kept = 0;

}  // namespace

long keptOnThisThread() {
    return kept;
}

}  // namespace harlix::testing::allocations

// Found before the C++ library's by every caller in the process (the C++
// library's own code too); exported for that. The other forms of new and
// delete that the program uses come here through the C++ library's.
__attribute__((visibility("default"))) void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    ++harlix::testing::allocations::kept;
    return block;
}

__attribute__((visibility("default"))) void operator delete(void* block) noexcept {
    if (block != nullptr) {
        --harlix::testing::allocations::kept;
        std::free(block);
    }
}

__attribute__((visibility("default"))) void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}
