// The display links' threads against a Java virtual machine of the test's own,
// so that the thread-sanitizer build runs them: render and handlePaintEvent on
// threads of their own, stop and start across threads, and the Java reference
// of a paint scheduler deleted once its thread is done with it.

#include <gtest/gtest.h>
#include <standin/CoreGraphicsControl.h>
#include <standin/CoreVideoControl.h>
#include <standin/FoundationClock.h>
#include <standin/MetalControl.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "FakeJava.h"
#include "MetalPaintEventScheduler.h"
#include "com_harlix_mac_windowing_system_CoreVideoDisplayLink.h"
#include "com_harlix_mac_windowing_system_MetalDisplayLink.h"
#include "threads/ThreadNames.h"

namespace {

constexpr CGDirectDisplayID DISPLAY = 21;
// 64 Hz.
constexpr double PERIOD = 0.015625;
// How long a test waits for a thread to call Java, to end, or to let go of
// its Java reference.
constexpr std::chrono::seconds THREAD_WAIT{10};

std::atomic<std::uint64_t> nextDrawableID{1};

// A drawable that nothing draws into.
class FakeDrawable final : public ns::CAMetalDrawable {
public:
    explicit FakeDrawable(ns::CAMetalLayer* layer) : mLayer(layer) {}
    ns::MTLTexture* texture() const override { return nullptr; }
    ns::CAMetalLayer* layer() const override { return mLayer; }
    std::uint64_t drawableID() const override { return mID; }
    void present() override {}

private:
    ns::CAMetalLayer* mLayer;
    std::uint64_t mID = nextDrawableID++;
};

// A layer that always has a drawable, without a GPU behind it.
class FakeLayer final : public ns::CAMetalLayer {
public:
    ns::MTLDevice* device() const override { return nullptr; }
    void setDevice(ns::MTLDevice*) override {}
    MTLPixelFormat pixelFormat() const override { return MTLPixelFormatBGRA8Unorm; }
    void setPixelFormat(MTLPixelFormat) override {}
    CGSize drawableSize() const override { return CGSizeMake(1, 1); }
    void setDrawableSize(CGSize) override {}
    bool framebufferOnly() const override { return true; }
    void setFramebufferOnly(bool) override {}
    ns::CAMetalDrawable* nextDrawable() override { return ns::autoreleased(new FakeDrawable(this)); }
};

// The calls from the index on came from threads other than the caller's.
// (A thread's id may come again once it has ended, so ids cannot tell the
// threads of two starts apart.)
void expectCallsOffThisThread(std::size_t first) {
    const std::vector<fake_java::Call> calls = fake_java::calls();
    for (std::size_t i = first; i < calls.size(); ++i) {
        EXPECT_NE(calls[i].thread, std::this_thread::get_id());
    }
}

class DisplayLinkThreadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake_java::attachCurrentThread();
        standin::coregraphics::removeAllScreens();
        standin::coregraphics::addScreen({.displayId = DISPLAY, .refreshRate = 64});
        standin::foundation::useManualClock(16.0);
        mFirstCall = fake_java::calls().size();
        mGlobalRefs = fake_java::liveGlobalRefs();
    }
    void TearDown() override {
        standin::foundation::useSteadyClock();
        standin::coregraphics::removeAllScreens();
    }

    // Moves the clock to the next refresh; whether the call it brings came.
    [[nodiscard]] bool refreshAndAwaitCall(std::size_t calls) {
        standin::foundation::advanceClock(PERIOD);
        return fake_java::waitForCalls(mFirstCall + calls, THREAD_WAIT);
    }

    // Whether the Java references held fall back to those of the start within the wait.
    [[nodiscard]] bool globalRefsBackWithin(std::chrono::milliseconds time) const {
        const auto deadline = std::chrono::steady_clock::now() + time;
        while (fake_java::liveGlobalRefs() != mGlobalRefs) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            std::this_thread::yield();
        }
        return true;
    }

    JNIEnv* env() const { return fake_java::env(); }

    std::size_t mFirstCall = 0;
    long mGlobalRefs = 0;
};

TEST_F(DisplayLinkThreadsTest, CoreVideoRendersOnTheThreadOfEachStartAndStopsBeforeDestroyReturns) {
    const std::size_t runningLinkReleases = standin::corevideo::runningLinkReleaseCount();
    jobject java = fake_java::newObject();
    const jlong context =
            Java_com_harlix_mac_1windowing_1system_CoreVideoDisplayLink_createDisplayLinkContext(env(), java);
    const jlong link = Java_com_harlix_mac_1windowing_1system_CoreVideoDisplayLink_createDisplayLink(
            env(), java, context, static_cast<jint>(DISPLAY));
    ASSERT_NE(link, 0);
    ASSERT_EQ(Java_com_harlix_mac_1windowing_1system_CoreVideoDisplayLink_start(env(), java, link), 0);
    ASSERT_TRUE(refreshAndAwaitCall(1));
    ASSERT_EQ(Java_com_harlix_mac_1windowing_1system_CoreVideoDisplayLink_stop(env(), java, link), 0);
    ASSERT_EQ(Java_com_harlix_mac_1windowing_1system_CoreVideoDisplayLink_start(env(), java, link), 0);
    ASSERT_TRUE(refreshAndAwaitCall(2));
    Java_com_harlix_mac_1windowing_1system_CoreVideoDisplayLink_destroyDisplayLink(env(), java, link);
    Java_com_harlix_mac_1windowing_1system_CoreVideoDisplayLink_destroyDisplayLinkContext(env(), java,
                                                                                          context);

    EXPECT_EQ(fake_java::calls().size(), mFirstCall + 2);
    EXPECT_EQ(fake_java::calls().back().method, "render");
    expectCallsOffThisThread(mFirstCall);
    EXPECT_EQ(standin::corevideo::liveDisplayLinkCount(), 0u);
    EXPECT_EQ(standin::corevideo::runningLinkReleaseCount(), runningLinkReleases);
    EXPECT_EQ(fake_java::liveGlobalRefs(), mGlobalRefs);
}

TEST_F(DisplayLinkThreadsTest, APaintSchedulerRestartsPausesAndLetsItsJavaObjectGoWhenDisposed) {
    FakeLayer* layer = new FakeLayer();
    const jlong scheduler = Java_com_harlix_mac_1windowing_1system_MetalDisplayLink_createDisplayLink(
            env(), fake_java::newObject(), reinterpret_cast<jlong>(layer), 30, 60, 60, 1);
    auto* paintScheduler = reinterpret_cast<MetalPaintEventScheduler*>(scheduler);
    EXPECT_EQ(fake_java::liveGlobalRefs(), mGlobalRefs + 1);

    Java_com_harlix_mac_1windowing_1system_MetalDisplayLink_startDisplayLink(env(), nullptr, scheduler);
    ASSERT_TRUE(standin::metal::waitForScheduledDisplayLinks(1));
    ASSERT_TRUE(refreshAndAwaitCall(1));
    Java_com_harlix_mac_1windowing_1system_MetalDisplayLink_stopDisplayLink(env(), nullptr, scheduler);
    ASSERT_TRUE(harlix::testing::noThreadNamedWithin("Metal Paint Scheduler", THREAD_WAIT));
    EXPECT_EQ(fake_java::liveGlobalRefs(), mGlobalRefs + 1) << "the next start paints for the same object";

    Java_com_harlix_mac_1windowing_1system_MetalDisplayLink_startDisplayLink(env(), nullptr, scheduler);
    ASSERT_TRUE(standin::metal::waitForScheduledDisplayLinks(1));
    paintScheduler->pause();
    paintScheduler->continueWithInitialPaint(true);
    ASSERT_TRUE(refreshAndAwaitCall(2));
    // Stopped and let go at once: the thread still holds the scheduler.
    Java_com_harlix_mac_1windowing_1system_MetalDisplayLink_stopDisplayLink(env(), nullptr, scheduler);
    Java_com_harlix_mac_1windowing_1system_MetalDisplayLink_disposeDisplayLink(env(), nullptr, scheduler);
    ASSERT_TRUE(globalRefsBackWithin(THREAD_WAIT)) << "the Java object is let go once the thread is done";
    layer->release();

    const std::vector<fake_java::Call> calls = fake_java::calls();
    ASSERT_EQ(calls.size(), mFirstCall + 2);
    EXPECT_EQ(calls[mFirstCall].method, "handlePaintEvent");
    EXPECT_FALSE(calls[mFirstCall].fourthFlag);
    EXPECT_TRUE(calls[mFirstCall + 1].fourthFlag);
    expectCallsOffThisThread(mFirstCall);
}

}  // namespace
