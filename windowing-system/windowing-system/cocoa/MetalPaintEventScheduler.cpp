#include "MetalPaintEventScheduler.h"

#include <JavaNativeFoundation/JavaNativeFoundation.h>

#include "JavaCallbacks.h"

namespace {

const JNFClassInfo METAL_DISPLAY_LINK("com/harlix/mac_windowing_system/MetalDisplayLink");
const JNFMemberInfo HANDLE_PAINT_EVENT(METAL_DISPLAY_LINK, "handlePaintEvent", "(JDDZD)V");

// The thread wakes at least this often to see whether it was stopped.
constexpr double RUN_LOOP_SLICE_SECONDS = 10;

// One run of the scheduler's thread: its environment, its display link and
// whether the next paint is an initial one. It lives on that thread's stack
// and only that thread touches it; the requests of other threads find it
// through current() once they run there.
class PaintRun final : public ns::CAMetalDisplayLinkDelegate {
public:
    PaintRun(JNIEnv* env, jobject paintContext) : mEnv(env), mPaintContext(paintContext) { sCurrent = this; }
    ~PaintRun() {
        invalidateDisplayLink();
        sCurrent = nullptr;
    }
    PaintRun(const PaintRun&) = delete;
    PaintRun& operator=(const PaintRun&) = delete;

    // The run of the calling thread; null on any other thread.
    static PaintRun* current() { return sCurrent; }

    void createDisplayLink(ns::CAMetalLayer* layer, float preferredLatency, ns::NSRunLoop* runLoop) {
        mDisplayLink = ns::CAMetalDisplayLink::alloc()->initWithMetalLayer(layer);
        mDisplayLink->setPreferredFrameLatency(preferredLatency);
        mDisplayLink->setPaused(false);
        mDisplayLink->setDelegate(this);
        mDisplayLink->addToRunLoop(runLoop);
        mIsInitialPaint = false;
    }

    bool hasDisplayLink() const { return mDisplayLink != nullptr; }

    void stopRunLoop() {
        invalidateDisplayLink();
        ns::NSRunLoop::currentRunLoop()->stop();
    }

    void pauseDisplayLink() {
        if (mDisplayLink != nullptr && !mDisplayLink->isPaused()) {
            mDisplayLink->setPaused(true);
        }
    }

    void continueDisplayLink(bool initialPaint) {
        if (mDisplayLink != nullptr && mDisplayLink->isPaused()) {
            mIsInitialPaint = initialPaint;
            mDisplayLink->setPaused(false);
        }
    }

    void metalDisplayLink_needsUpdate(ns::CAMetalDisplayLink*,
                                      ns::CAMetalDisplayLinkUpdate* update) override {
        const double presentation = update->targetPresentationTimestamp();
        JavaCallbacks::callVoid(mEnv, mPaintContext, HANDLE_PAINT_EVENT,
                                reinterpret_cast<jlong>(update->drawable()), presentation,
                                update->targetTimestamp(), mIsInitialPaint,
                                presentation - ns::CACurrentMediaTime());
        mIsInitialPaint = false;
    }

private:
    void invalidateDisplayLink() {
        if (mDisplayLink != nullptr) {
            mDisplayLink->invalidate();
            mDisplayLink->release();
            mDisplayLink = nullptr;
        }
    }

    static thread_local PaintRun* sCurrent;

    JNIEnv* const mEnv;
    const jobject mPaintContext;
    ns::CAMetalDisplayLink* mDisplayLink = nullptr;
    bool mIsInitialPaint = false;
};

thread_local PaintRun* PaintRun::sCurrent = nullptr;

}  // namespace

MetalPaintEventScheduler* MetalPaintEventScheduler::alloc() {
    return new MetalPaintEventScheduler();
}

MetalPaintEventScheduler* MetalPaintEventScheduler::initWithJavaInstance(jobject javaInstance, JNIEnv* env,
                                                                         ns::CAMetalLayer* layer,
                                                                         float minRate, float maxRate,
                                                                         float preferredRate,
                                                                         float preferredLatency) {
    mPaintContext = JNFNewGlobalRef(env, javaInstance);
    mLayer = ns::retained(layer);
    mMinRate = minRate;
    mMaxRate = maxRate;
    mPreferredRate = preferredRate;
    mPreferredLatency = preferredLatency;
    return this;
}

MetalPaintEventScheduler::~MetalPaintEventScheduler() {
    // The last reference goes on a Java thread (dispose) or on the
    // scheduler's thread as it ends, attached either way.
    JNFThreadContext threadContext = JNFThreadDetachImmediately;
    if (JNIEnv* env = JNFObtainEnv(&threadContext); env != nullptr) {
        JNFDeleteGlobalRef(env, mPaintContext);
        JNFReleaseEnv(env, &threadContext);
    }
    if (mLayer != nullptr) {
        mLayer->release();
    }
}

void MetalPaintEventScheduler::start() {
    std::lock_guard<std::mutex> hold(mThreadLock);
    if (mThread != nullptr) {
        return;
    }
    // The thread keeps the scheduler alive until it ends.
    retain();
    mThread = ns::NSThread::alloc()->initWithBlock([this] {
        processRunLoop();
        release();
    });
    mThread->setQualityOfService(NSQualityOfServiceUserInteractive);
    mThread->setName(ns::NSString::stringWithUTF8String("Metal Paint Scheduler"));
    mThread->start();
}

void MetalPaintEventScheduler::stop() {
    std::lock_guard<std::mutex> hold(mThreadLock);
    if (mThread == nullptr) {
        return;
    }
    performSelectorOnThread(
            mThread,
            [] {
                if (PaintRun* run = PaintRun::current()) {
                    run->stopRunLoop();
                }
            },
            false);
    mThread->release();
    mThread = nullptr;
}

void MetalPaintEventScheduler::pause() {
    std::lock_guard<std::mutex> hold(mThreadLock);
    if (mThread != nullptr) {
        performSelectorOnThread(
                mThread,
                [] {
                    if (PaintRun* run = PaintRun::current()) {
                        run->pauseDisplayLink();
                    }
                },
                false);
    }
}

void MetalPaintEventScheduler::continueWithInitialPaint(bool initialPaint) {
    std::lock_guard<std::mutex> hold(mThreadLock);
    if (mThread != nullptr) {
        performSelectorOnThread(
                mThread,
                [initialPaint] {
                    if (PaintRun* run = PaintRun::current()) {
                        run->continueDisplayLink(initialPaint);
                    }
                },
                false);
    }
}

void MetalPaintEventScheduler::processRunLoop() {
    ns::NSAutoreleasePool pool;
    ns::NSRunLoop* runLoop = ns::NSRunLoop::currentRunLoop();
    JNFThreadContext threadContext = JNFThreadDetachOnThreadDeath;
    JNIEnv* env = JNFObtainEnv(&threadContext);
    if (env == nullptr) {
        return;
    }
    {
        PaintRun run(env, mPaintContext);
        run.createDisplayLink(mLayer, mPreferredLatency, runLoop);
        // Run-loop dates are on the clock of media time.
        while (run.hasDisplayLink() &&
               runLoop->runUntilDate(ns::CACurrentMediaTime() + RUN_LOOP_SLICE_SECONDS, true) !=
                       ns::NSRunLoopRunResult::Stopped) {
        }
    }
    JNFReleaseEnv(env, &threadContext);
}
