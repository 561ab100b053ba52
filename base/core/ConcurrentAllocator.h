#pragma once

#include <atomic>
#include <cstddef>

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

    // Memory for size bytes; throws std::bad_alloc when there is none.
    void* allocate(std::size_t size);
    // Gives back a block of size bytes: to the pool whose region holds it, else free.
    void deallocate(void* pointer, std::size_t size);

    ~ConcurrentAllocator();

private:
    ConcurrentAllocator() = default;

    std::atomic<ConcurrentFixedSizeAllocator*> mPools[NUM_SIZE_CLASSES]{};
};

}  // namespace base::core
