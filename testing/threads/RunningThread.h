#pragma once

#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <system_error>
#include <thread>

#include "base/core/Thread.h"

namespace harlix::testing {

// A POSIX thread, with the base::core::Thread object that joins it, whose body
// waits until it is let go or its Thread object is asked to stop (as a pool's
// worker is), then runs `body` if one was set and ends. Destroying it lets it
// go and joins it.
class RunningThread {
public:
    RunningThread() {
        pthread_t handle;
        if (pthread_create(&handle, nullptr, &RunningThread::run, this) != 0) {
            throw std::system_error(errno, std::generic_category(), "pthread_create");
        }
        mThread = new base::core::Thread(handle);
        mThreadForBody.store(mThread.get());
    }
    ~RunningThread() {
        letGo();
        mThread->join();
    }
    RunningThread(const RunningThread&) = delete;
    RunningThread& operator=(const RunningThread&) = delete;

    void letGo() { mLetGo.store(true); }
    const base::core::SmartPtr<base::core::Thread>& thread() const { return mThread; }

    // Set before the thread is let go; it is given the thread's own Thread object.
    std::function<void(base::core::Thread&)> body;

private:
    static void* run(void* argument) {
        auto* self = static_cast<RunningThread*>(argument);
        base::core::Thread* thread = nullptr;
        while ((thread = self->mThreadForBody.load()) == nullptr ||
               (!self->mLetGo.load() && !thread->isStopRequested())) {
            std::this_thread::yield();
        }
        if (self->body) {
            self->body(*thread);
        }
        return nullptr;
    }

    base::core::SmartPtr<base::core::Thread> mThread;
    std::atomic<base::core::Thread*> mThreadForBody{nullptr};
    std::atomic<bool> mLetGo{false};
};

}  // namespace harlix::testing
