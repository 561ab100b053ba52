// Preloaded into a program (LD_PRELOAD), makes every thread creation that the
// process's main thread asks for fail with EAGAIN, as when the system has no
// room for another thread; other threads create theirs as usual. So a test
// reaches what a program does when its main thread cannot start a thread, on
// any host.

#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>

extern "C" __attribute__((visibility("default"))) int pthread_create(pthread_t* thread,
                                                                     const pthread_attr_t* attributes,
                                                                     void* (*start)(void*), void* argument) {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    if (gettid() == getpid()) {
        return EAGAIN;
    }
    return create(thread, attributes, start, argument);
}
