#include "FailingNew.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

namespace {

thread_local std::size_t failureLimit = SIZE_MAX;

}  // namespace

LargeNewFails::LargeNewFails(std::size_t size) : outerLimit(std::exchange(failureLimit, size)) {}

LargeNewFails::~LargeNewFails() {
    failureLimit = outerLimit;
}

void* operator new(std::size_t size) {
    if (size < failureLimit) {
        if (void* block = std::malloc(size != 0 ? size : 1)) {
            return block;
        }
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
