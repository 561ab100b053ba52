#pragma once

#include <functional>
#include <memory>

#include "Foundation/NSObjCRuntime.h"
#include "Foundation/NSObject.h"

namespace ns {

class NSRunLoop;
class NSString;

// A thread with a name and a run loop of its own. The main thread is the one
// that runs the main run loop (NSRunLoop::mainRunLoop).
class NS_STANDIN_EXPORT NSThread : public NSObject {
public:
    // The calling thread's object, made on first use for a thread that was not
    // started as one; borrowed.
    static NSThread* currentThread();
    // Lives as long as the process.
    static NSThread* mainThread();
    static bool isMainThread();

    // alloc and init make a thread that runs the block once started; the
    // thread keeps the object alive while it runs.
    static NSThread* alloc();
    NSThread* initWithBlock(std::function<void()> block);
    // Raises NSInvalidArgumentException when the thread was started before.
    void start();
    bool isExecuting() const;
    bool isFinished() const;

    // The system's thread is given the name too, cut to what it can hold.
    NSString* name() const;
    void setName(NSString* name);
    NSQualityOfService qualityOfService() const;
    void setQualityOfService(NSQualityOfService quality);

private:
    NSThread();
    ~NSThread() override;

    // The thread's run loop, made on first use (also by other threads that
    // hand it work).
    NSRunLoop* runLoop();

    struct State;
    std::unique_ptr<State> mState;

    friend class NSObject;
    friend class NSRunLoop;
};

}  // namespace ns
