#include "base/core/tests/FailingAllocation.h"

#include <cstddef>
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

}  // namespace

void failNextAllocationOnThisThread() {
    failNext = true;
}

void* __wrap_malloc(size_t size) {
    void* pointer = std::exchange(failNext, false) ? nullptr : __real_malloc(size);
    MallocRecorder::noteMalloc(size, pointer);
    return pointer;
}

void* __wrap_realloc(void* pointer, size_t size) {
    return std::exchange(failNext, false) ? nullptr : __real_realloc(pointer, size);
}
