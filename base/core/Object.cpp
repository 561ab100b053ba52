#include "base/core/Object.h"

#include <typeinfo>

#include "base/core/ConcurrentAllocator.h"
#include "base/core/Debug.h"
#include "base/core/StringBuilder.h"

namespace base::core {

Object::~Object() {
    mRefCount.exchange(OBJECT_WAS_DELETED_MASK, std::memory_order_acq_rel);
}

String Object::asString() const {
    StringBuilder text(typeid(*this).name());
    text.append('@').formatNumber<unsigned long long>(reinterpret_cast<uintptr_t>(this), 16);
    return text;
}

void Object::doDeleteObject() {
    delete this;
}

int Object::decrementRefCount() const {
    HX_ASSERT((mRefCount & OBJECT_WAS_DELETED_MASK) == 0,
              "Trying to call decrementRefCount() on an object which is already deleted (or junk)");
    HX_ASSERT(mRefCount != 0, "Trying to call decrementRefCount() on an object without references");
    // The object may be gone or the count may be about to wrap even when the
    // user chose to go on: then leave the count alone rather than touch freed
    // memory or delete twice.
    uint32_t count = mRefCount.load(std::memory_order_relaxed);
    do {
        if ((count & OBJECT_WAS_DELETED_MASK) != 0 || count == 0) {
            return static_cast<int>(count);
        }
    } while (!mRefCount.compare_exchange_weak(count, count - 1, std::memory_order_acq_rel));
    if (count == 1) {
        const_cast<Object*>(this)->doDeleteObject();
    }
    return static_cast<int>(count - 1);
}

void* Object::operator new(std::size_t size) {
    return ConcurrentAllocator::getGeneral().allocate(size);
}

void Object::operator delete(void* pointer, std::size_t size) {
    ConcurrentAllocator::getGeneral().deallocate(pointer, size);
}

}  // namespace base::core
