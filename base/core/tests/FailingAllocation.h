#pragma once

#include <cstddef>

// Makes the next malloc or realloc that the core library calls on this thread
// return null, as an exhausted heap would.
void failNextAllocationOnThisThread();

// While it exists, every malloc and realloc of at least `size` bytes that the
// core library calls on this thread returns null: a heap that has no large
// block left, for as long as it takes.
class LargeAllocationsFail {
public:
    explicit LargeAllocationsFail(std::size_t size);
    ~LargeAllocationsFail();
    LargeAllocationsFail(const LargeAllocationsFail&) = delete;
    LargeAllocationsFail& operator=(const LargeAllocationsFail&) = delete;

private:
    std::size_t mOuterLimit;
};
