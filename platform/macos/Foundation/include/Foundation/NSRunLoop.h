#pragma once

#include <functional>
#include <memory>

#include "Foundation/NSObject.h"
#include "Foundation/Ref.h"

namespace ns {

class NSTimer;

// How a run of a loop ended, as CFRunLoopRunInMode tells.
enum class NSRunLoopRunResult { Stopped, TimedOut, HandledSource };

// A thread's loop: it runs the work handed to it, in the order it was handed
// over, and fires its timers when the stand-ins' clock reaches their dates
// (standin/FoundationClock.h). The main run loop is that of the main thread:
// whichever thread runs it becomes the main thread (before any does, the
// process's first thread is). Timers and waits read the stand-ins' clock, so a
// test decides when they come due.
class NS_STANDIN_EXPORT NSRunLoop : public NSObject {
public:
    // The calling thread's loop, made on first use; borrowed.
    static NSRunLoop* currentRunLoop();
    // Lives as long as the process.
    static NSRunLoop* mainRunLoop();

    // Runs until stop().
    void run();
    // Runs until stop(), until the clock reaches limitDate, or, when
    // returnAfterSourceHandled is set, until one piece of work or one timer
    // was handled.
    NSRunLoopRunResult runUntilDate(double limitDate, bool returnAfterSourceHandled);

    // Hands the block to the loop, behind the work handed over before; from
    // any thread.
    void performBlock(std::function<void()> block);
    // The loop retains the timer until it is invalidated.
    void addTimer(NSTimer* timer);
    // Ends the innermost run of this loop after the work it is doing, as
    // CFRunLoopStop does; from any thread. No effect while the loop is not
    // running.
    void stop();

private:
    NSRunLoop();
    ~NSRunLoop() override;

    // untilIdle: returns when nothing is ready instead of waiting.
    NSRunLoopRunResult runLoop(double limitDate, bool returnAfterSourceHandled, bool untilIdle);
    void beginRun();
    void endRun();
    bool takeStopRequest();
    bool handleOneReady();
    Ref<NSTimer> takeDueTimer();
    bool waitForReady(double limitDate);
    void handOver(std::function<void()> work, bool waitUntilDone);
    void removeTimer(NSTimer* timer);

    struct State;
    std::unique_ptr<State> mState;
    unsigned mHandled = 0;

    // What the rest of Foundation does with a loop beyond its interface.
    friend struct RunLoopAccess;
};

}  // namespace ns
