#pragma once

#include <Foundation/Foundation.h>
#include <QuartzCore/QuartzCore.h>
#include <jni.h>

#include <mutex>

// Paints a layer at the pace of its Metal display link: a thread of its own,
// "Metal Paint Scheduler", runs the link on its run loop and hands Java each
// drawable through handlePaintEvent. Every run of the thread has its own
// environment and link; requests from other threads reach the link through
// that run loop. The scheduler owns the global reference to the Java object
// and deletes it when it is freed, which a running thread puts off until it
// ends.
class MetalPaintEventScheduler final : public ns::NSObject {
public:
    // alloc and init make a scheduler (+1) that is not started. It takes a new
    // global reference to javaInstance (a MetalDisplayLink) and retains the
    // layer. The rates are kept, not applied; the latency is applied to each
    // display link.
    static MetalPaintEventScheduler* alloc();
    MetalPaintEventScheduler* initWithJavaInstance(jobject javaInstance, JNIEnv* env, ns::CAMetalLayer* layer,
                                                   float minRate, float maxRate, float preferredRate,
                                                   float preferredLatency);

    // From any thread. A started scheduler stays as it is.
    void start();
    // From any thread; the link stops on the scheduler's thread, after the
    // work handed to it before. A scheduler that is not started stays as it is.
    void stop();
    // Pause the running link, and unpause a paused one telling Java whether
    // its next paint is an initial paint; both on the scheduler's thread.
    void pause();
    void continueWithInitialPaint(bool initialPaint);

    float minRate() const { return mMinRate; }
    float maxRate() const { return mMaxRate; }
    float preferredRate() const { return mPreferredRate; }

private:
    MetalPaintEventScheduler() = default;
    ~MetalPaintEventScheduler() override;

    void processRunLoop();

    std::mutex mThreadLock;
    // Guarded by mThreadLock.
    ns::NSThread* mThread = nullptr;
    ns::CAMetalLayer* mLayer = nullptr;
    jobject mPaintContext = nullptr;
    float mMinRate = 0;
    float mMaxRate = 0;
    float mPreferredRate = 0;
    float mPreferredLatency = 0;
};
