#include "base/core/tests/FailingAllocation.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "base/core/tests/MallocRecorder.h"

// The test binary is linked with --wrap=malloc and --wrap=realloc, so the core
// library's calls arrive here and reach the real allocator through __real_*.

extern "C" {
void* __real_malloc(size_t size);
void* __real_realloc(void* pointer, size_t size);
void* __wrap_malloc(size_t size);
void* __wrap_realloc(void* pointer, size_t size);
}

namespace {

thread_local bool failNext = false;
// Allocations of this many bytes or more fail.
thread_local size_t failureLimit = SIZE_MAX;

bool shouldFail(size_t size) {
    return std::exchange(failNext, false) || size >= failureLimit;
}

}  // namespace

void failNextAllocationOnThisThread() {
    failNext = true;
}

LargeAllocationsFail::LargeAllocationsFail(size_t size) : mOuterLimit(std::exchange(failureLimit, size)) {}

LargeAllocationsFail::~LargeAllocationsFail() {
    failureLimit = mOuterLimit;
}

void* __wrap_malloc(size_t size) {
    void* pointer = shouldFail(size) ? nullptr : __real_malloc(size);
    MallocRecorder::noteMalloc(size, pointer);
    return pointer;
}

void* __wrap_realloc(void* pointer, size_t size) {
    return shouldFail(size) ? nullptr : __real_realloc(pointer, size);
}
