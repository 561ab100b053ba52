#pragma once

#include <pthread.h>

namespace base::core {

// The identity of the thread that made an object, for objects that may only be
// used on that thread (Skia contexts and surfaces assert it).
class ThreadId {
public:
    // The calling thread.
    ThreadId() : mHandle(pthread_self()) {}
    // A given thread; a null handle names no thread at all.
    explicit ThreadId(pthread_t handle) : mHandle(handle) {}

    bool isCurrentThread() const {
        return mHandle != pthread_t{} && pthread_equal(mHandle, pthread_self()) != 0;
    }

private:
    const pthread_t mHandle;
};

}  // namespace base::core
