#pragma once

// The counted root of the Objective-C objects that the stand-ins model in C++,
// with the platform's ownership rules: whatever a call named alloc, new or
// copy returns belongs to the caller (+1); whatever another call returns is
// borrowed, kept alive by its owner or by the innermost autorelease pool of
// the calling thread. Our own stand-in; only the subset in use exists.

#include <atomic>
#include <cstddef>

#include "Foundation/AutoreleasePool.h"

namespace ns {

class NS_STANDIN_EXPORT NSObject {
public:
    NSObject(const NSObject&) = delete;
    NSObject& operator=(const NSObject&) = delete;

    NSObject* retain();
    // Frees the object when this was the last reference.
    void release();
    // Hands the caller's reference to the calling thread's innermost pool,
    // which releases it when it is drained. A thread without a pool drains
    // its implicit one when it ends.
    NSObject* autorelease();
    std::size_t retainCount() const;

protected:
    NSObject();
    virtual ~NSObject();

    // A reference taken only while the object is not being freed; false when
    // its count has already reached 0 (a cache that holds it without a count).
    bool retainUnlessFreeing();

private:
    std::atomic<std::size_t> mRetainCount{1};
};

// An autorelease pool for a scope: the pool of Foundation.h, opened here and
// drained at the end of the scope.
class NSAutoreleasePool {
public:
    NSAutoreleasePool() : mPool(AutoreleasePool::alloc()->init()) {}
    ~NSAutoreleasePool() { mPool->drain(); }
    NSAutoreleasePool(const NSAutoreleasePool&) = delete;
    NSAutoreleasePool& operator=(const NSAutoreleasePool&) = delete;

private:
    AutoreleasePool* mPool;
};

// Retains a borrowed object for the caller: the same pointer, typed.
template <typename T>
T* retained(T* object) {
    if (object != nullptr) {
        object->retain();
    }
    return object;
}

}  // namespace ns
