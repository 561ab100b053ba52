#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace standin::coreaudio {

// The stand-in's one notification thread: it runs what it is given in the
// order it was given, at once.
class NotificationThread {
public:
    // Made on first use and never destroyed: notifications may be in flight at exit.
    static NotificationThread& get();

    void post(std::function<void()> work);
    void waitUntilIdle();
    bool isCurrent() const { return std::this_thread::get_id() == mThread.get_id(); }

private:
    NotificationThread();
    void run();

    std::mutex mLock;
    std::condition_variable mWake;
    std::condition_variable mIdle;
    std::deque<std::function<void()>> mWork;
    bool mRunningWork = false;
    std::thread mThread;
};

}  // namespace standin::coreaudio
