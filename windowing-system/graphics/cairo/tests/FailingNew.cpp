/*
 * Replaces the global operator new and delete with malloc and free. A LargeNewFails scope steers
 * the failures through two thread-local values, which its constructor swaps in and its destructor
 * puts back, so scopes nest.
 */
#include "FailingNew.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

namespace {

thread_local std::size_t failureLimit = SIZE_MAX;
thread_local std::size_t failuresLeft = 0;

}  // namespace

LargeNewFails::LargeNewFails(std::size_t size, std::size_t count)
    : outerLimit(std::exchange(failureLimit, size)), outerCount(std::exchange(failuresLeft, count)) {}

LargeNewFails::~LargeNewFails() {
    failureLimit = outerLimit;
    failuresLeft = outerCount;
}

void* operator new(std::size_t size) {
    if (size >= failureLimit && failuresLeft > 0) {
        --failuresLeft;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would be mistaken here for running out of memory.
    if (void* block = std::malloc(size != 0 ? size : 1)) {
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
