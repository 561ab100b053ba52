#include "base/core/Thread.h"

#include <cerrno>
#include <cstdint>

namespace base::core {

Thread::Thread() : mLock(new Mutex()), mHandle(), mState(STATE_NO_THREAD) {}

Thread::Thread(pthread_t handle) : mLock(new Mutex()), mHandle(handle), mState(STATE_RUNNING) {}

void Thread::join() {
    // Checked before taking the lock: another thread may hold it while it
    // joins this one, which would then never end.
    if (pthread_equal(mHandle.load(), pthread_self()) != 0) {
        return;
    }
    ScopedLock locked(*mLock);
    if (mState == STATE_JOINED) {
        return;
    }
    const pthread_t handle = mHandle.load();
    if (handle != pthread_t{}) {
        pthread_join(handle, nullptr);
        mHandle.store(pthread_t{});
    }
    mState = STATE_JOINED;
}

timespec Thread::sleepInterval(double seconds) {
    constexpr uint64_t MICROSECONDS_PER_SECOND = 1000000;
    // 2^64 as a double: the first number of microseconds that does not fit.
    constexpr double UNREPRESENTABLE_MICROSECONDS = 18446744073709551616.0;
    const double microseconds = seconds * 1e6 + 0.5;
    uint64_t whole = 0;
    if (microseconds >= UNREPRESENTABLE_MICROSECONDS) {
        whole = UINT64_MAX;
    } else if (microseconds >= 1.0) {  // also false for NaN
        whole = static_cast<uint64_t>(microseconds);
    }
    // Split rather than pass a count that usleep may refuse (a second or more).
    return timespec{static_cast<time_t>(whole / MICROSECONDS_PER_SECOND),
                    static_cast<long>(whole % MICROSECONDS_PER_SECOND * 1000)};
}

void Thread::sleepFor(double seconds) {
    timespec remaining = sleepInterval(seconds);
    // A signal handler cuts the sleep short; sleep the rest.
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}

}  // namespace base::core
