#pragma once

#include <Foundation/NSRunLoop.h>

#include <functional>

namespace ns {

class NSTimer;

struct RunLoopAccess {
    // A loop of its own for a thread other than the main one; owned.
    static NSRunLoop* make() { return new NSRunLoop(); }
    // Waiting, returns once the work has run, or the loop went away without
    // running it.
    static void handOver(NSRunLoop* loop, std::function<void()> work, bool waitUntilDone) {
        loop->handOver(std::move(work), waitUntilDone);
    }
    // Runs the loop on the calling thread until nothing is ready; the number
    // of pieces of work and timers it handled.
    static unsigned runUntilIdle(NSRunLoop* loop) {
        const unsigned before = loop->mHandled;
        loop->runLoop(0, false, true);
        return loop->mHandled - before;
    }
    static void removeTimer(NSRunLoop* loop, NSTimer* timer) { loop->removeTimer(timer); }
};

// The calling thread is now the main thread: it runs the main run loop.
void claimMainThread();

}  // namespace ns
