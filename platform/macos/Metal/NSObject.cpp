#include <Foundation/NSObject.h>

#include "LiveObjects.h"

namespace ns {

namespace {

// The autoreleased objects of the thread, oldest first; each pool owns those
// above the depth at which it was made. What is left when the thread ends
// belongs to its implicit outermost pool.
struct AutoreleasedObjects {
    std::vector<NSObject*> objects;

    void releaseAbove(std::size_t depth) {
        // Releasing one may autorelease others (an owner letting go of what it
        // holds): they belong to the same pool.
        while (objects.size() > depth) {
            NSObject* object = objects.back();
            objects.pop_back();
            object->release();
        }
    }

    ~AutoreleasedObjects() { releaseAbove(0); }
};

thread_local AutoreleasedObjects autoreleased;

}  // namespace

NSObject::NSObject() {
    standin::metal::objectMade();
}

NSObject::~NSObject() {
    standin::metal::objectFreed();
}

NSObject* NSObject::retain() {
    mRetainCount.fetch_add(1, std::memory_order_relaxed);
    return this;
}

void NSObject::release() {
    if (mRetainCount.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete this;
    }
}

NSObject* NSObject::autorelease() {
    autoreleased.objects.push_back(this);
    return this;
}

std::size_t NSObject::retainCount() const {
    return mRetainCount.load(std::memory_order_relaxed);
}

bool NSObject::retainUnlessFreeing() {
    std::size_t count = mRetainCount.load(std::memory_order_relaxed);
    while (count > 0) {
        if (mRetainCount.compare_exchange_weak(count, count + 1, std::memory_order_relaxed)) {
            return true;
        }
    }
    return false;
}

NSAutoreleasePool::NSAutoreleasePool() : mDepth(autoreleased.objects.size()) {}

NSAutoreleasePool::~NSAutoreleasePool() {
    autoreleased.releaseAbove(mDepth);
}

}  // namespace ns
