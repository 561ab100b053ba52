#include <Foundation/NSObject.h>
#include <Foundation/NSString.h>

#include <cstdio>
#include <typeinfo>

#include <functional>

#include "Autoreleasing.h"

namespace ns {

NSObject::NSObject() {
    standin::foundation::objectMade();
}

NSObject::~NSObject() {
    standin::foundation::objectFreed();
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
    autoreleaseOnThisThread(this);
    return this;
}

std::size_t NSObject::retainCount() const {
    return mRetainCount.load(std::memory_order_relaxed);
}

bool NSObject::isEqual(const NSObject* object) const {
    return object == this;
}

std::size_t NSObject::hash() const {
    return std::hash<const NSObject*>()(this);
}

NSString* NSObject::description() const {
    char text[64];
    std::snprintf(text, sizeof text, "<%s %p>", typeid(*this).name(), static_cast<const void*>(this));
    return NSString::stringWithUTF8String(text);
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

}  // namespace ns
