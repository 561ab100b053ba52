#include "base/core/Mutex.h"

#include "base/core/Debug.h"

namespace base::core {

Mutex::Mutex() {
    if (pthread_mutex_init(&mMutex, nullptr) != 0) {
        HX_FATAL_STATE("pthread_mutex_init failed");
    }
}

Mutex::~Mutex() {
    pthread_mutex_destroy(&mMutex);
}

RecursiveMutex::RecursiveMutex() {
    pthread_mutexattr_t attributes;
    if (pthread_mutexattr_init(&attributes) != 0) {
        HX_FATAL_STATE("pthread_mutexattr_init() failed");
    }
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    if (pthread_mutex_init(&mMutex, &attributes) != 0) {
        HX_FATAL_STATE("pthread_mutex_init() failed");
    }
    pthread_mutexattr_destroy(&attributes);
}

RecursiveMutex::~RecursiveMutex() {
    pthread_mutex_destroy(&mMutex);
}

}  // namespace base::core
