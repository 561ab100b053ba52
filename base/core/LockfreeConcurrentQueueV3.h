#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "base/core/String.h"

namespace base::core {

// A bounded queue of non-null pointers that any number of threads may push to
// and pop from at once, without locks. Both indices run freely and wrap at
// 2^32; a slot holding null is empty. A push into a full queue waits until a
// slot frees up; the first time that happens it is logged, since it means the
// queue was made too small.
class LockfreeConcurrentQueueV3 {
public:
    static constexpr uint32_t MAX_CAPACITY = 0x80000000u;

    // A queue of at least `capacity` slots, rounded up to a power of two; the
    // name identifies it in the overflow message.
    LockfreeConcurrentQueueV3(uint32_t capacity, const String& name);
    LockfreeConcurrentQueueV3(const LockfreeConcurrentQueueV3&) = delete;
    LockfreeConcurrentQueueV3& operator=(const LockfreeConcurrentQueueV3&) = delete;

    void push(void* pointer);
    // The oldest pointer, or null when the queue is empty.
    void* pop();

    uint32_t getCapacity() const { return mCapacity; }
    const String& getName() const { return mName; }
    // How many pushes found the queue full and had to wait.
    uint32_t getOverflowCount() const { return mOverflowCount.load(); }

private:
    void reportOverflow();

    const uint32_t mCapacity;
    const uint32_t mMask;
    std::atomic<uint32_t> mReadIndex{0};
    std::atomic<uint32_t> mWriteIndex{0};
    const std::unique_ptr<std::atomic<void*>[]> mSlots;
    const String mName;
    std::atomic<bool> mOverflowReported{false};
    std::atomic<uint32_t> mOverflowCount{0};
};

}  // namespace base::core
