#include "base/core/LockfreeConcurrentQueueV3.h"

#include <sched.h>

#include <algorithm>
#include <bit>

#include "base/core/Debug.h"
#include "base/core/Log.h"
#include "base/core/StringBuilder.h"

namespace base::core {

LockfreeConcurrentQueueV3::LockfreeConcurrentQueueV3(uint32_t capacity, const String& name)
    : mCapacity(std::bit_ceil(std::clamp(capacity, 1u, MAX_CAPACITY))),
      mMask(mCapacity - 1),
      mSlots(new std::atomic<void*>[mCapacity]()),
      mName(name) {}

void LockfreeConcurrentQueueV3::push(void* pointer) {
    HX_ASSERT(pointer != nullptr, "A null pointer would read as an empty slot");
    if (pointer == nullptr) {
        return;
    }
    bool waited = false;
    uint32_t write = mWriteIndex.load();
    for (;;) {
        if (write == mReadIndex.load() + mCapacity) {
            if (!waited) {
                waited = true;
                mOverflowCount.fetch_add(1);
                reportOverflow();
            }
            sched_yield();
            write = mWriteIndex.load();
        } else if (mWriteIndex.compare_exchange_weak(write, write + 1)) {
            break;
        }
    }
    // The consumer of the slot's previous round may not have emptied it yet.
    std::atomic<void*>& slot = mSlots[write & mMask];
    void* empty = nullptr;
    while (!slot.compare_exchange_weak(empty, pointer)) {
        empty = nullptr;
        sched_yield();
    }
}

void* LockfreeConcurrentQueueV3::pop() {
    uint32_t read = mReadIndex.load();
    do {
        if (read == mWriteIndex.load()) {
            return nullptr;
        }
    } while (!mReadIndex.compare_exchange_weak(read, read + 1));
    // The index is ours, but its producer may still be storing. Taking the
    // pointer and emptying the slot in one exchange means a consumer of an
    // earlier round that has not emptied it yet cannot hand out the same
    // pointer twice: each stored pointer is taken exactly once.
    std::atomic<void*>& slot = mSlots[read & mMask];
    void* pointer = nullptr;
    while ((pointer = slot.exchange(nullptr)) == nullptr) {
        sched_yield();
    }
    return pointer;
}

void LockfreeConcurrentQueueV3::reportOverflow() {
    if (!mOverflowReported.exchange(true)) {
        logError(StringBuilder("Queue ") + mName + " overflow (capacity = " + mCapacity + ")");
    }
}

}  // namespace base::core
