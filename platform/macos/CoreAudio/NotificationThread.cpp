#include "NotificationThread.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace standin::coreaudio {

NotificationThread& NotificationThread::get() {
    static auto* thread = new NotificationThread();
    return *thread;
}

NotificationThread::NotificationThread() : mThread([this] { run(); }) {}

void NotificationThread::post(std::function<void()> work) {
    {
        std::lock_guard<std::mutex> hold(mLock);
        mWork.push_back(std::move(work));
    }
    mWake.notify_one();
}

void NotificationThread::waitUntilIdle() {
    if (isCurrent()) {
        std::fputs("CoreAudio stand-in: waitUntilIdle called on the notification thread\n", stderr);
        std::abort();
    }
    std::unique_lock<std::mutex> hold(mLock);
    mIdle.wait(hold, [this] { return mWork.empty() && !mRunningWork; });
}

void NotificationThread::run() {
    std::unique_lock<std::mutex> hold(mLock);
    for (;;) {
        if (mWork.empty()) {
            mIdle.notify_all();
            mWake.wait(hold, [this] { return !mWork.empty(); });
        }
        std::function<void()> work = std::move(mWork.front());
        mWork.pop_front();
        mRunningWork = true;
        hold.unlock();
        work();
        hold.lock();
        mRunningWork = false;
    }
}

}  // namespace standin::coreaudio
