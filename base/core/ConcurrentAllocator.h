#pragma once

#include <atomic>
#include <cstddef>

#include "base/core/Object.h"

namespace base::core {

class ConcurrentFixedSizeAllocator;

// The allocator of every Object: twelve size classes of 8 x 2^i bytes (8 to
// 16384), each of which can be backed by a chain of lock-free pools. A request
// above 16384 bytes, or of a class without pools, is a plain malloc.
class ConcurrentAllocator {
public:
    static constexpr int NUM_SIZE_CLASSES = 12;
    static constexpr std::size_t MAX_CLASS_SIZE = 16384;

    // The process-wide allocator, made on first use.
    static ConcurrentAllocator& getGeneral();

    // The smallest class i with 8 x 2^i >= size (0 for 0 bytes), or -1 above 16384.
    static int sizeClassOf(std::size_t size);
    // The block size of a class.
    static constexpr std::size_t classSize(int sizeClass) { return std::size_t{8} << sizeClass; }

    // An allocator without pools.
    ConcurrentAllocator() = default;
    // Releases every pool.
    ~ConcurrentAllocator();
    ConcurrentAllocator(const ConcurrentAllocator&) = delete;
    ConcurrentAllocator& operator=(const ConcurrentAllocator&) = delete;

    // Memory for size bytes; throws std::bad_alloc when there is none.
    void* allocate(std::size_t size);
    // Gives back a block of size bytes: to the pool whose region holds it, else free.
    void deallocate(void* pointer, std::size_t size);

    // Puts a pool behind its class, after the pools the class already has; the
    // allocator owns it from then on.
    void addPool(UniquePtr<ConcurrentFixedSizeAllocator> pool);

private:
    std::atomic<ConcurrentFixedSizeAllocator*> mPools[NUM_SIZE_CLASSES]{};
};

}  // namespace base::core
