#include "MallocRecorder.h"

#include <cstdlib>

extern "C" {
void* __real_malloc(std::size_t size);
void __real_free(void* pointer);
void* __wrap_malloc(std::size_t size);
void __wrap_free(void* pointer);
}

namespace {

thread_local MallocRecorder* activeRecorder = nullptr;

}  // namespace

void* __wrap_malloc(std::size_t size) {
    void* pointer = __real_malloc(size);
    if (activeRecorder != nullptr) {
        activeRecorder->recordMalloc(size, pointer);
    }
    return pointer;
}

void __wrap_free(void* pointer) {
    if (activeRecorder != nullptr) {
        activeRecorder->recordFree(pointer);
    }
    __real_free(pointer);
}

MallocRecorder::MallocRecorder() {
    activeRecorder = this;
}

MallocRecorder::~MallocRecorder() {
    activeRecorder = nullptr;
}

std::vector<MallocRecorder::Allocation> MallocRecorder::allocations() const {
    return std::vector<Allocation>(mAllocations, mAllocations + mAllocationCount);
}

std::vector<void*> MallocRecorder::frees() const {
    return std::vector<void*>(mFrees, mFrees + mFreeCount);
}

void MallocRecorder::recordMalloc(std::size_t size, void* pointer) {
    if (mAllocationCount < CAPACITY) {
        mAllocations[mAllocationCount++] = Allocation{size, pointer};
    }
}

void MallocRecorder::recordFree(void* pointer) {
    if (mFreeCount < CAPACITY) {
        mFrees[mFreeCount++] = pointer;
    }
}
