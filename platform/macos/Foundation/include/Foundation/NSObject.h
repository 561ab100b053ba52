#pragma once

// The counted root of the Objective-C objects that the stand-ins model in C++,
// with the platform's ownership rules: whatever a call named alloc, new or
// copy returns belongs to the caller (+1); whatever another call returns is
// borrowed, kept alive by its owner or by the innermost autorelease pool of
// the calling thread. Our own stand-in; only the subset in use exists.

#include <atomic>
#include <cstddef>
#include <functional>

#include "Foundation/AutoreleasePool.h"

namespace ns {

class NSString;
class NSThread;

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

    // Whether the object holds the same value as this one; an object of a
    // class without values equals only itself. Equal objects have equal hashes.
    virtual bool isEqual(const NSObject* object) const;
    virtual std::size_t hash() const;
    // Text for people, borrowed: "<class 0x...>" unless the class says more.
    virtual NSString* description() const;

    template <typename T>
    bool isKindOfClass() const {
        return dynamic_cast<const T*>(this) != nullptr;
    }

    // Runs the selector (the message with its arguments bound) on the main
    // thread, behind the work handed over before it. Waiting on the main
    // thread itself runs it at once. The object stays alive until it has run.
    void performSelectorOnMainThread(std::function<void()> selector, bool waitUntilDone);
    // The same on the run loop of another thread.
    void performSelectorOnThread(NSThread* thread, std::function<void()> selector, bool waitUntilDone);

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

// Returns a new object to the caller borrowed, as a call not named alloc, new
// or copy does: handed to the calling thread's pool.
template <typename T>
T* autoreleased(T* object) {
    if (object != nullptr) {
        object->autorelease();
    }
    return object;
}

}  // namespace ns
