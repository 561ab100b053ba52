#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <ctime>

#include "base/core/Mutex.h"
#include "base/core/Object.h"

namespace base::core {

// The joining and sleeping half of a thread. The thread itself is started with
// POSIX by whoever needs it; this object then owns the right to join it, once,
// from any number of threads, and carries the flag with which its owner asks
// the thread's body to end.
class Thread : public Object {
public:
    enum State : uint8_t {
        STATE_NO_THREAD = 0,
        STATE_RUNNING = 1,
        STATE_JOINED = 2,
    };

    // A thread object with nothing to join.
    Thread();
    // Takes over the joining of a thread started with pthread_create.
    explicit Thread(pthread_t handle);

    // Waits for the thread to end, the first time only; the thread never joins
    // itself. Whatever pthread_join reports, the thread counts as joined.
    void join();
    State getState() const { return mState.load(); }

    void requestStop() { mStopRequested.store(true); }
    bool isStopRequested() const { return mStopRequested.load(); }

    // Blocks the calling thread for the given time, rounded to whole microseconds.
    static void sleepFor(double seconds);
    // The interval sleepFor sleeps: seconds x 1,000,000 + 0.5 microseconds, truncated;
    // none for a negative or undefined time, the longest possible for an endless one.
    static timespec sleepInterval(double seconds);

private:
    const UniquePtr<AbstractMutex> mLock;
    // Both change under the lock only, but are read without it: the thread
    // itself must see that it may not join, and a thread that is being joined
    // must still be able to ask for the state.
    std::atomic<pthread_t> mHandle;  // null when there is none or it has been joined
    std::atomic<State> mState;
    std::atomic<bool> mStopRequested{false};
};

}  // namespace base::core
