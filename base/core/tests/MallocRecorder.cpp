#include "base/core/tests/MallocRecorder.h"

// malloc's wrapper is in FailingAllocation.cpp; free's is here.
extern "C" {
void __real_free(void* pointer);
void __wrap_free(void* pointer);
}

namespace {

thread_local MallocRecorder* activeRecorder = nullptr;

}  // namespace

void __wrap_free(void* pointer) {
    MallocRecorder::noteFree(pointer);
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

void MallocRecorder::noteMalloc(std::size_t size, void* pointer) {
    if (activeRecorder != nullptr) {
        activeRecorder->recordMalloc(size, pointer);
    }
}

void MallocRecorder::noteFree(void* pointer) {
    if (activeRecorder != nullptr) {
        activeRecorder->recordFree(pointer);
    }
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
