// The display links of Java: CoreVideo links whose thread calls render, and
// Metal paint schedulers whose thread hands Java the layer's drawables. The
// clock stands still unless a test moves it, so each refresh comes when the
// test asks for it.

#include <Metal/Metal.h>
#include <QuartzCore/QuartzCore.h>
#include <gtest/gtest.h>
#include <standin/CoreGraphicsControl.h>
#include <standin/CoreVideoControl.h>
#include <standin/FoundationControl.h>
#include <standin/MetalControl.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "JavaDisplay.h"
#include "MetalPaintEventScheduler.h"
#include "com_harlix_mac_windowing_system_CoreVideoDisplayLink.h"
#include "com_harlix_mac_windowing_system_MetalDisplayLink.h"
#include "jvm/EmbeddedJvm.h"
#include "process/ChildProcess.h"
#include "threads/BoundedWaits.h"
#include "threads/ThreadNames.h"

namespace {

using harlix::testing::occurrences;
using harlix::testing::threadsNamed;

// SetUp adds this screen at 64 Hz and the second at 32 Hz. One step of PERIOD therefore brings a
// refresh of this display, whereas the second needs two steps.
constexpr CGDirectDisplayID MAIN_DISPLAY = 11;
constexpr CGDirectDisplayID SECOND_DISPLAY = 12;
// The main display's period at 64 Hz, exact in binary.
constexpr double PERIOD = 0.015625;
// How long a test waits for a callback that a refresh brings.
constexpr jlong CALLBACK_WAIT_MS = 10'000;
// What standard error shows of the exception that failWith makes callbacks throw.
constexpr const char* FAILURE_DESCRIPTION = "java.lang.IllegalStateException: callback failed on purpose";

// A recording Java object of the class, made with its constructor without
// arguments.
class JavaObject {
public:
    // Class and object are kept as global references, so they stay valid until the destructor
    // whatever local references come and go. The environment is that of the constructing thread,
    // so the methods below may be called on that thread only.
    explicit JavaObject(const char* className) : mEnv(harlix::testing::jniEnv()) {
        mClass = static_cast<jclass>(mEnv->NewGlobalRef(mEnv->FindClass(className)));
        jobject local = mEnv->NewObject(mClass, mEnv->GetMethodID(mClass, "<init>", "()V"));
        mObject = mEnv->NewGlobalRef(local);
        mEnv->DeleteLocalRef(local);
    }
    ~JavaObject() {
        mEnv->DeleteGlobalRef(mObject);
        mEnv->DeleteGlobalRef(mClass);
    }
    // A copy would delete the same two global references a second time.
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;

    JNIEnv* env() const { return mEnv; }
    jobject object() const { return mObject; }

    void callVoid(const char* name, const char* signature, jvalue argument = {}) const {
        // The argument is passed as an array of one. JNI reads as many values as the signature
        // declares, so for a method without parameters the empty default is never looked at.
        mEnv->CallVoidMethodA(mObject, mEnv->GetMethodID(mClass, name, signature), &argument);
        EXPECT_EQ(harlix::testing::takePendingException(mEnv), "") << name;
    }
    // Calls the Java wait "(IJ)Z" for `count` callbacks, given a while.
    bool awaitCallbacks(const char* name, jint count) const {
        // Answers false when the ten seconds run out. What `count` is measured against depends on
        // the Java method: the render tests pass a running total (1, then 2), while nextPaintEvent
        // passes 1 each time because it takes the events away after each wait.
        const jboolean came = mEnv->CallBooleanMethod(mObject, mEnv->GetMethodID(mClass, name, "(IJ)Z"),
                                                      count, CALLBACK_WAIT_MS);
        EXPECT_EQ(harlix::testing::takePendingException(mEnv), "") << name;
        return came == JNI_TRUE;
    }
    jint callInt(const char* name) const {
        const jint result = mEnv->CallIntMethod(mObject, mEnv->GetMethodID(mClass, name, "()I"));
        EXPECT_EQ(harlix::testing::takePendingException(mEnv), "") << name;
        return result;
    }
    std::vector<std::string> callLines(const char* name) const {
        auto lines = static_cast<jobjectArray>(
                mEnv->CallObjectMethod(mObject, mEnv->GetMethodID(mClass, name, "()[Ljava/lang/String;")));
        std::vector<std::string> result = windowing_test::linesOf(mEnv, lines);
        // The test thread does not return to Java between calls, which is what would otherwise
        // free local references, so the array is dropped by hand once its lines are copied.
        mEnv->DeleteLocalRef(lines);
        return result;
    }
    // The distinct threads among the ones the method answers, and whether
    // the test's own thread is one of them.
    std::pair<std::size_t, bool> threadsOf(const char* name) const {
        // Frees the references to the array and its elements on return. The result holds only a
        // number and a flag, so nothing in it refers to an object of this frame.
        harlix::testing::LocalFrame frame(mEnv);
        auto threads = static_cast<jobjectArray>(
                mEnv->CallObjectMethod(mObject, mEnv->GetMethodID(mClass, name, "()[Ljava/lang/Thread;")));
        EXPECT_EQ(harlix::testing::takePendingException(mEnv), "") << name;
        jclass threadClass = mEnv->FindClass("java/lang/Thread");
        jobject self = mEnv->CallStaticObjectMethod(
                threadClass, mEnv->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;"));
        EXPECT_EQ(harlix::testing::takePendingException(mEnv), "");
        std::vector<jobject> distinct;
        bool includesSelf = false;
        for (jsize i = 0; i < mEnv->GetArrayLength(threads); ++i) {
            jobject thread = mEnv->GetObjectArrayElement(threads, i);
            includesSelf = includesSelf || mEnv->IsSameObject(thread, self);
            // References are compared with IsSameObject because two different jobject values may
            // refer to one thread. Renders on threads A, A and B give {2, false}; if the test's
            // own thread were among them, the flag would be true.
            if (std::none_of(distinct.begin(), distinct.end(),
                             [&](jobject seen) { return mEnv->IsSameObject(seen, thread); })) {
                distinct.push_back(thread);
            }
        }
        return {distinct.size(), includesSelf};
    }
    // Makes every later callback throw after recording itself.
    void failWith(const char* setter) const {
        jclass failureClass = mEnv->FindClass("java/lang/IllegalStateException");
        // The class and the message together make up FAILURE_DESCRIPTION, which the tests search
        // for on standard error. Change one and the other has to follow.
        jobject failure = mEnv->NewObject(failureClass,
                                          mEnv->GetMethodID(failureClass, "<init>", "(Ljava/lang/String;)V"),
                                          mEnv->NewStringUTF("callback failed on purpose"));
        jvalue argument{};
        argument.l = failure;
        callVoid(setter, "(Ljava/lang/RuntimeException;)V", argument);
    }

private:
    JNIEnv* mEnv;
    jclass mClass;
    jobject mObject;
};

class DisplayLinkJniTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Removes screens that may be left from an earlier test, then starts the clock at 8 s. The
        // expected times follow from this: the first refresh of the main display comes at 8 +
        // 0.015625 = 8.015625 s.
        standin::coregraphics::removeAllScreens();
        standin::coregraphics::addScreen({.displayId = MAIN_DISPLAY, .refreshRate = 64});
        standin::coregraphics::addScreen({.displayId = SECOND_DISPLAY, .refreshRate = 32});
        standin::foundation::useManualClock(8.0);
    }
    void TearDown() override {
        standin::foundation::useSteadyClock();
        standin::coregraphics::removeAllScreens();
    }
};

// CoreVideo ------------------------------------------------------------------

class CoreVideoLinkTest : public DisplayLinkJniTest {
protected:
    void SetUp() override {
        DisplayLinkJniTest::SetUp();
        // Links are created from this context, so it is made before the test body and destroyed
        // after it. A test has to destroy its own links: TearDown expects none to be alive.
        mContext = Java_com_harlix_mac_1windowing_1system_CoreVideoDisplayLink_createDisplayLinkContext(
                env(), self());
        // Read before the test makes a link, so that TearDown can tell whether this test released
        // one while it ran.
        mRunningLinkReleases = standin::corevideo::runningLinkReleaseCount();
    }
    void TearDown() override {
        Java_com_harlix_mac_1windowing_1system_CoreVideoDisplayLink_destroyDisplayLinkContext(env(), self(),
                                                                                              mContext);
        EXPECT_EQ(standin::corevideo::liveDisplayLinkCount(), 0u);
        EXPECT_EQ(standin::corevideo::runningLinkReleaseCount(), mRunningLinkReleases)
                << "a link was let go while it ran";
        DisplayLinkJniTest::TearDown();
    }

    JNIEnv* env() const { return mJava.env(); }
    jobject self() const { return mJava.object(); }

    jlong createLink(jint displayId) {
        // Answers 0 when no link could be made. A displayId of -1 asks for a link over the active
        // displays instead of a single one.
        return Java_com_harlix_mac_1windowing_1system_CoreVideoDisplayLink_createDisplayLink(
                env(), self(), mContext, displayId);
    }
    jint start(jlong link) {
        return Java_com_harlix_mac_1windowing_1system_CoreVideoDisplayLink_start(env(), self(), link);
    }
    jint stop(jlong link) {
        return Java_com_harlix_mac_1windowing_1system_CoreVideoDisplayLink_stop(env(), self(), link);
    }
    void destroy(jlong link) {
        Java_com_harlix_mac_1windowing_1system_CoreVideoDisplayLink_destroyDisplayLink(env(), self(), link);
    }

    // Moves the clock to the main display's next refresh and waits for the
    // render it brings, the `renders`-th.
    ::testing::AssertionResult refreshAndAwaitRender(jint renders) {
        // The clock moves by one period and then waits for its render before it can move again.
        // Larger steps would not show which refresh a render belongs to.
        standin::foundation::advanceClock(PERIOD);
        if (mJava.awaitCallbacks("awaitRenders", renders)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "render " << renders << " did not come";
    }

    // Lives as long as the fixture, so the Java object is still there when TearDown destroys the
    // context that was made for it.
    JavaObject mJava{"com/harlix/mac_windowing_system/CoreVideoDisplayLink"};
    jlong mContext = 0;
    std::size_t mRunningLinkReleases = 0;
};

// One creation to try and whether it must succeed. `failHandler` makes CoreVideo refuse the output
// handler, the step that can fail after the link itself already exists.
struct LinkCase {
    const char* name;
    jint displayId;
    bool failHandler;
    bool made;
};

class CoreVideoLinkCreationTest : public CoreVideoLinkTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(CoreVideoLinkCreationTest, AnswersALinkOr0) {
    const LinkCase& row = GetParam();
    if (row.failHandler) {
        standin::corevideo::failNextSetOutputHandler();
    }
    const jlong link = createLink(row.displayId);
    // The handle and the live count have to agree. Answering 0 is not enough: a link abandoned
    // halfway would still be counted as alive.
    EXPECT_EQ(link != 0, row.made);
    EXPECT_EQ(standin::corevideo::liveDisplayLinkCount(), row.made ? 1u : 0u) << "a failed link is released";
    if (link != 0) {
        destroy(link);
    }
}

// Display 99 was never added by SetUp. The refused handler is tried on the main display, which is
// known, so that the refusal alone accounts for the 0.
INSTANTIATE_TEST_SUITE_P(Displays, CoreVideoLinkCreationTest,
                         ::testing::Values(LinkCase{"AllActive", -1, false, true},
                                           LinkCase{"Second", static_cast<jint>(SECOND_DISPLAY), false, true},
                                           LinkCase{"Unknown", 99, false, false},
                                           LinkCase{"HandlerRefused", static_cast<jint>(MAIN_DISPLAY), true,
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreVideoLinkTest, RenderComesOnAnAttachedThreadOfItsOwnAndNeverAfterStopReturns) {
    const jlong link = createLink(static_cast<jint>(MAIN_DISPLAY));
    ASSERT_NE(link, 0);
    ASSERT_EQ(start(link), 0);
    ASSERT_TRUE(refreshAndAwaitRender(1));
    ASSERT_TRUE(refreshAndAwaitRender(2));
    // Two renders on one thread, which is not the test's: the thread stays the same from one
    // refresh to the next.
    EXPECT_EQ(mJava.threadsOf("renderThreads"), std::make_pair(std::size_t{1}, false));

    EXPECT_EQ(stop(link), 0);
    // Checked without waiting, so stop must not return before the link's thread has ended. This is
    // what lets a caller destroy things that render uses right after stopping.
    EXPECT_EQ(threadsNamed("CVDisplayLink"), 0u);
    // One second covers 64 periods of the main display. A link that still ran would have had many
    // refreshes to render, yet the count stays at 2.
    standin::foundation::advanceClock(1);
    EXPECT_EQ(mJava.callInt("renderCount"), 2);
    destroy(link);
}

TEST_F(CoreVideoLinkTest, StopThenStartKeepsRenderingToTheSameObjectOnOneNewThread) {
    const jlong link = createLink(static_cast<jint>(MAIN_DISPLAY));
    ASSERT_EQ(start(link), 0);
    ASSERT_TRUE(refreshAndAwaitRender(1));
    ASSERT_EQ(stop(link), 0);
    ASSERT_EQ(start(link), 0);
    // Exactly one: the thread of the first start is gone and that of the second is already there.
    EXPECT_EQ(threadsNamed("CVDisplayLink"), 1u);
    ASSERT_TRUE(refreshAndAwaitRender(2));
    // Each start has a thread of its own, attached on its first render.
    EXPECT_EQ(mJava.threadsOf("renderThreads"), std::make_pair(std::size_t{2}, false));
    // The link is still running here. Destroying it has to stop it as well, which the release
    // count in TearDown checks.
    destroy(link);
}

TEST_F(CoreVideoLinkTest, OneThreadPerStartedLink) {
    const jlong first = createLink(static_cast<jint>(MAIN_DISPLAY));
    const jlong second = createLink(-1);
    const jlong idle = createLink(static_cast<jint>(SECOND_DISPLAY));
    ASSERT_EQ(start(first), 0);
    ASSERT_EQ(start(second), 0);
    // Starting a link that already runs succeeds and adds no thread, so the count below is 2 and
    // not 3. The link that was never started adds none either.
    ASSERT_EQ(start(second), 0);
    EXPECT_EQ(threadsNamed("CVDisplayLink"), 2u);
    // Destroying a running link stops it first (else the stand-in counts the
    // release of a running link, which TearDown checks).
    destroy(first);
    EXPECT_EQ(threadsNamed("CVDisplayLink"), 1u);
    destroy(second);
    // Destroying a link that was never started must work too, with no thread to wait for.
    destroy(idle);
    EXPECT_EQ(threadsNamed("CVDisplayLink"), 0u);
}

// The exception is described on standard error, which clears it: none is
// left pending into the next render on the link's thread.
TEST_F(CoreVideoLinkTest, ARenderThatThrowsIsDescribedAndClearedOnTheLinksThread) {
    // Set before the link starts, so the very first render already throws.
    mJava.failWith("failRendersWith");
    const jlong link = createLink(static_cast<jint>(MAIN_DISPLAY));
    ::testing::internal::CaptureStderr();
    // EXPECT and not ASSERT while standard error is captured: returning early would skip
    // GetCapturedStderr and leave the capture on for the tests that follow.
    EXPECT_EQ(start(link), 0);
    // The second render matters most. It comes only if the link's thread goes on after an
    // exception.
    const bool rendered = refreshAndAwaitRender(1) && refreshAndAwaitRender(2);
    // Waits for the link's thread: both renders are over.
    EXPECT_EQ(stop(link), 0);
    const std::string described = ::testing::internal::GetCapturedStderr();

    EXPECT_TRUE(rendered);
    EXPECT_EQ(occurrences(described, FAILURE_DESCRIPTION), 2) << described;
    destroy(link);
}

// Metal ------------------------------------------------------------------------

class MetalLinkTest : public DisplayLinkJniTest {
protected:
    void SetUp() override {
        DisplayLinkJniTest::SetUp();
        ns::MTLDevice* device = MTLCreateSystemDefaultDevice();
        ASSERT_NE(device, nullptr);
        // layer() gives an autoreleased object, so the test takes a reference of its own and gives
        // it back in TearDown. The device is released right away, since the layer keeps it from
        // then on.
        mLayer = ns::retained(ns::CAMetalLayer::layer());
        mLayer->setDevice(device);
        device->release();
        mLayer->setDrawableSize(CGSizeMake(4, 4));
    }
    void TearDown() override {
        // 0 means that there is nothing to dispose of: either no scheduler was made or the test
        // disposed of it itself.
        if (mScheduler != 0) {
            Java_com_harlix_mac_1windowing_1system_MetalDisplayLink_disposeDisplayLink(env(), self(),
                                                                                       mScheduler);
        }
        // A scheduler's thread is attached to the Java virtual machine, which
        // waits for it when the binary ends: one that runs on ends the binary
        // here, with the test's failure, rather than hang it at its exit.
        harlix::testing::awaitCondition("every Metal display link and its thread to end", [] {
            return standin::metal::scheduledDisplayLinkCount() == 0 &&
                   threadsNamed("Metal Paint Scheduler") == 0;
        });
        // Comes after the wait, since the scheduler's thread takes drawables from this layer and
        // must have ended before the test lets go of it.
        mLayer->release();
        DisplayLinkJniTest::TearDown();
    }

    JNIEnv* env() const { return mJava.env(); }
    jobject self() const { return mJava.object(); }
    MetalPaintEventScheduler* scheduler() const {
        // The handle given to Java is the address of the scheduler, so the tests can reach methods
        // that have no native of their own. It is valid until the scheduler is disposed of.
        return reinterpret_cast<MetalPaintEventScheduler*>(mScheduler);
    }

    // Rates that would change the pace if they were applied.
    void create(float preferredLatency) {
        // The latency counts refresh periods between the paint event and its presentation: 2
        // leaves 0.03125 s and 1 leaves 0.015625 s. Of the rates, the 3 is what preferredRate
        // later answers.
        mScheduler = Java_com_harlix_mac_1windowing_1system_MetalDisplayLink_createDisplayLink(
                env(), self(), reinterpret_cast<jlong>(mLayer), 1, 2, 3, preferredLatency);
        ASSERT_NE(mScheduler, 0);
    }
    void start() {
        Java_com_harlix_mac_1windowing_1system_MetalDisplayLink_startDisplayLink(env(), self(), mScheduler);
    }
    void stop() {
        Java_com_harlix_mac_1windowing_1system_MetalDisplayLink_stopDisplayLink(env(), self(), mScheduler);
    }

    // Moves the clock to the next refresh and answers the paint event it brings.
    std::string nextPaintEvent() {
        // Each outcome becomes text, so a plain comparison also shows what went wrong: no event in
        // time gives "no paint event", and two events for one refresh give "events: 2".
        standin::foundation::advanceClock(PERIOD);
        if (!mJava.awaitCallbacks("awaitEvents", 1)) {
            return "no paint event";
        }
        const std::vector<std::string> events = mJava.callLines("takeEvents");
        return events.size() == 1 ? events.front() : "events: " + std::to_string(events.size());
    }

    JavaObject mJava{"com/harlix/mac_windowing_system/MetalDisplayLink"};
    ns::CAMetalLayer* mLayer = nullptr;
    jlong mScheduler = 0;
};

TEST_F(MetalLinkTest, SupportedFromMacOs14On) {
    // 14.0.0 is the first supported version and 13.6.9 lies just below it, with higher minor and
    // patch numbers that must not count.
    const struct {
        ns::NSOperatingSystemVersion version;
        bool supported;
    } rows[] = {{{13, 6, 9}, false}, {{14, 0, 0}, true}, {{15, 1, 0}, true}};
    for (const auto& row : rows) {
        standin::foundation::setOperatingSystemVersion(row.version);
        EXPECT_EQ(Java_com_harlix_mac_1windowing_1system_MetalDisplayLink_supportsMetalDisplayLink(env(),
                                                                                                   self()),
                  row.supported ? JNI_TRUE : JNI_FALSE)
                << row.version.majorVersion;
    }
}

TEST_F(MetalLinkTest, PaintEventsComeOnTheSchedulerThreadAtTheDisplaysPaceWhateverTheRates) {
    create(2);
    start();
    // A second start changes nothing; the single thread counted below shows it.
    start();
    // The link is scheduled on the scheduler's own thread, some time after start returns. Moving
    // the clock before that would let the refresh pass with no link to receive it.
    ASSERT_TRUE(standin::metal::waitForScheduledDisplayLinks(1));
    EXPECT_EQ(threadsNamed("Metal Paint Scheduler"), 1u);

    // At 8.015625 s: shown two refreshes on, ready one refresh before that.
    EXPECT_EQ(nextPaintEvent(),
              "drawable=true presentation=8.046875 target=8.03125 initial=false left=0.03125");
    // One period later, the clock at 8.03125 s: presentation is 8.03125 + 2 * 0.015625 = 8.0625.
    // It moved on by a single period, where a rate of 3 Hz would have moved it by a third of a
    // second.
    EXPECT_EQ(nextPaintEvent(),
              "drawable=true presentation=8.0625 target=8.046875 initial=false left=0.03125");
    EXPECT_EQ(mJava.threadsOf("paintThreads"), std::make_pair(std::size_t{1}, false));
    // The preferred rate is stored even though the pace above did not follow it.
    EXPECT_EQ(scheduler()->preferredRate(), 3.0f);
}

TEST_F(MetalLinkTest, OnlyThePaintAfterContinuingAPausedLinkIsInitial) {
    create(1);
    start();
    ASSERT_TRUE(standin::metal::waitForScheduledDisplayLinks(1));
    // Continuing a link that is not paused changes nothing.
    scheduler()->continueWithInitialPaint(true);
    // With a latency of 1, the event at 8.015625 s is shown one refresh on, at 8.03125 s. Its
    // target is one period before the presentation, which is the very time of the event.
    EXPECT_EQ(nextPaintEvent(),
              "drawable=true presentation=8.03125 target=8.015625 initial=false left=0.015625");

    // The clock stands still between pausing and continuing, so no refresh is lost and
    // presentation goes on from 8.03125 to 8.046875. The initial mark goes with that one event,
    // and the next is ordinary again.
    scheduler()->pause();
    scheduler()->continueWithInitialPaint(true);
    EXPECT_EQ(nextPaintEvent(),
              "drawable=true presentation=8.046875 target=8.03125 initial=true left=0.015625");
    EXPECT_EQ(nextPaintEvent(),
              "drawable=true presentation=8.0625 target=8.046875 initial=false left=0.015625");
}

TEST_F(MetalLinkTest, StopThenStartKeepsPaintingForTheSameObjectOnANewThread) {
    create(1);
    // Stopping a scheduler that was never started must be harmless and must not keep the later
    // start from working.
    stop();
    EXPECT_EQ(standin::metal::scheduledDisplayLinkCount(), 0u) << "never started";
    start();
    ASSERT_TRUE(standin::metal::waitForScheduledDisplayLinks(1));
    EXPECT_NE(nextPaintEvent(), "no paint event");
    stop();
    // Waits for the first link to go before starting again. Otherwise the wait for one link below
    // could be met by the old link, and the clock would move too early.
    ASSERT_TRUE(standin::metal::waitForScheduledDisplayLinks(0));

    // The new link's first refresh is a period after its start at 8.015625 s.
    start();
    ASSERT_TRUE(standin::metal::waitForScheduledDisplayLinks(1));
    EXPECT_EQ(nextPaintEvent(),
              "drawable=true presentation=8.046875 target=8.03125 initial=false left=0.015625");
    // Both paints are counted, one from each start: two threads, neither of them the test's.
    EXPECT_EQ(mJava.threadsOf("paintThreads"), std::make_pair(std::size_t{2}, false));
}

TEST_F(MetalLinkTest, APaintEventThatThrowsIsDescribedAndCleared) {
    mJava.failWith("failPaintsWith");
    create(1);
    ::testing::internal::CaptureStderr();
    start();
    // The result is kept and asserted only after the capture has ended, so that a failure cannot
    // leave standard error captured.
    const bool scheduled = standin::metal::waitForScheduledDisplayLinks(1);
    const std::string first = nextPaintEvent();
    const std::string second = nextPaintEvent();
    stop();
    // The output is read only once the thread is gone. Until then the second exception might not
    // yet be written, and the count of two would depend on timing.
    const bool ended =
            harlix::testing::noThreadNamedWithin("Metal Paint Scheduler", std::chrono::seconds(10));
    const std::string described = ::testing::internal::GetCapturedStderr();

    ASSERT_TRUE(scheduled);
    EXPECT_NE(first, "no paint event");
    // The clock is at 8.03125 s and the times are the usual ones for a latency of 1, so the
    // exception thrown by the first paint did not disturb the second.
    EXPECT_EQ(second, "drawable=true presentation=8.046875 target=8.03125 initial=false left=0.015625");
    ASSERT_TRUE(ended);
    EXPECT_EQ(occurrences(described, FAILURE_DESCRIPTION), 2) << described;
}

TEST_F(MetalLinkTest, DisposingARunningSchedulerStopsItsThread) {
    create(1);
    start();
    ASSERT_TRUE(standin::metal::waitForScheduledDisplayLinks(1));
    Java_com_harlix_mac_1windowing_1system_MetalDisplayLink_disposeDisplayLink(env(), self(), mScheduler);
    // Tells TearDown that the scheduler is already gone; it would otherwise dispose of the same
    // handle twice. TearDown still waits for the thread itself to end.
    mScheduler = 0;
    EXPECT_TRUE(standin::metal::waitForScheduledDisplayLinks(0)) << "the link still runs";
}

}  // namespace
