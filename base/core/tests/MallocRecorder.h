#pragma once

#include <cstddef>
#include <vector>

// Records the malloc and free calls made on the calling thread while it
// exists. core-test is linked with --wrap=malloc and --wrap=free, so every call
// from the core library's objects (and the tests') passes through the recorder.
class MallocRecorder {
public:
    struct Allocation {
        std::size_t size;
        void* pointer;  // null when the allocation failed
    };

    MallocRecorder();
    ~MallocRecorder();
    MallocRecorder(const MallocRecorder&) = delete;
    MallocRecorder& operator=(const MallocRecorder&) = delete;

    std::vector<Allocation> allocations() const;
    std::vector<void*> frees() const;

    // Called by the wrappers of malloc and free for every call; they must not allocate.
    static void noteMalloc(std::size_t size, void* pointer);
    static void noteFree(void* pointer);

private:
    static constexpr int CAPACITY = 64;

    void recordMalloc(std::size_t size, void* pointer);
    void recordFree(void* pointer);

    Allocation mAllocations[CAPACITY] = {};
    int mAllocationCount = 0;
    void* mFrees[CAPACITY] = {};
    int mFreeCount = 0;
};
