#include "ThreadCreation.h"

#include <dlfcn.h>
#include <pthread.h>

#include <cerrno>

namespace harlix::testing::threads {

namespace {

thread_local bool failing = false;
thread_local unsigned calls = 0;

}  // namespace

void failOnThisThread(bool fail) {
    failing = fail;
}

unsigned createdOnThisThread() {
    return calls;
}

}  // namespace harlix::testing::threads

// Found before the C library's by every caller in the process (the Java
// virtual machine's too), which it hands on to; exported for that.
extern "C" __attribute__((visibility("default"))) int pthread_create(pthread_t* thread,
                                                                     const pthread_attr_t* attributes,
                                                                     void* (*start)(void*), void* argument) {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    ++harlix::testing::threads::calls;
    if (harlix::testing::threads::failing) {
        return EAGAIN;
    }
    return create(thread, attributes, start, argument);
}
