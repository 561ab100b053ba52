// The audio-interface driver through its JNI functions, with a real JNIEnv,
// against the IOKit and CoreAudio stand-ins. The pause between discovery
// attempts is replaced by one the tests drive, except in one test. Needs the
// environment logLevel=debug (set by CTest), since the trail of discovery is
// written at debug severity. Every wait is bounded (BoundedWaits.h).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "AllocationCount.h"
#include "DriverJava.h"
#include "ThreadCreation.h"
#include "UsbPresence.h"
#include "base/core/Debug.h"
#include "base/core/Exceptions.h"
#include "com_harlix_audio_interface_doc_AudioInterfaceDriver.h"
#include "jvm/EmbeddedJvm.h"
#include "standin/CoreAudioControl.h"
#include "standin/CoreFoundationControl.h"
#include "standin/IOKitControl.h"
#include "threads/BoundedWaits.h"
#include "tools/audio-interface-control-panel/app/AudioInterfaceDriverImpl.h"
#include "tools/audio-interface-control-panel/app/AudioInterfaceDriverSeams.h"
#include "tools/audio-interface-control-panel/app/UnjoinedWorkers.h"
#include "tools/audio-interface-control-panel/app/tests/LogCapture.h"

namespace {

using namespace harlix::testing;
using driver::JavaDriver;
using driver::JavaErrorCapture;
using driver::ReportActions;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace coreaudio = standin::coreaudio;
namespace iokit = standin::iokit;
namespace seams = audio_interface_driver_seams;

// kAudioHardwareBadObjectError, '!obj': what CoreAudio answers for device 0.
constexpr const char* BAD_OBJECT = "560947818";

// A HID service ID that no entry has until a test plugs the interface in with it.
constexpr std::uint64_t INTERFACE_HID_ID = 4294970000u;

std::string identifierOf(std::uint64_t hidServiceId) {
    return "HID:" + std::to_string(hidServiceId);
}

std::vector<std::string> withSeverity(const LogCapture& log, const char* severity) {
    std::vector<std::string> lines;
    for (const std::string& line : log.lines()) {
        if (line.starts_with(std::string(severity) + " ")) {
            lines.push_back(line.substr(line.find(' ') + 1));
        }
    }
    return lines;
}

std::vector<std::string> repeated(int times, const std::string& line) {
    return std::vector<std::string>(static_cast<size_t>(times), line);
}

// Waits until discovery has ended with the listener added.
void awaitListening(AudioObjectID device) {
    awaitCondition("the rate listener to be added",
                   [device] { return coreaudio::listenerCount(device) > 0; });
}

void awaitNotificationsDelivered() {
    withinBound("CoreAudio to deliver its notifications", [] { coreaudio::waitUntilIdle(); });
}

// One event that one thread waits for and another signals.
class Latch {
public:
    explicit Latch(std::string event) : mEvent(std::move(event)) {}
    void open() {
        std::lock_guard<std::mutex> hold(mLock);
        mOpen = true;
        mOpened.notify_all();
    }
    void wait() {
        withinBound(mEvent, [this] {
            std::unique_lock<std::mutex> hold(mLock);
            mOpened.wait(hold, [this] { return mOpen; });
        });
    }

private:
    const std::string mEvent;
    std::mutex mLock;
    std::condition_variable mOpened;
    bool mOpen = false;
};

// The pause between discovery attempts, driven by the test: each pause is
// counted and may run an action of the test, on the worker.
class RetryPauses {
public:
    RetryPauses() {
        seams::setRetryPause([this](std::chrono::milliseconds length) {
            int number = 0;
            {
                std::lock_guard<std::mutex> hold(mLock);
                mLengths.push_back(length);
                number = static_cast<int>(mLengths.size());
            }
            if (mAction) {
                mAction(number);
            }
        });
    }
    ~RetryPauses() { seams::reset(); }
    RetryPauses(const RetryPauses&) = delete;
    RetryPauses& operator=(const RetryPauses&) = delete;

    // Runs in the pause with its number, from 1 (the pause before the second attempt).
    void onPause(std::function<void(int)> action) { mAction = std::move(action); }
    // Pause number `pause` lasts until the next command has been queued; the
    // test waits for it to begin with waitForHeldPause.
    void holdUntilNextCommand(int pause) {
        onPause([this, pause](int number) {
            if (number == pause) {
                mHeldPauseBegun.open();
                mCommandQueued.wait();
            }
        });
        seams::setCommandQueuedObserver([this] { mCommandQueued.open(); });
    }
    void waitForHeldPause() { mHeldPauseBegun.wait(); }
    std::vector<std::chrono::milliseconds> lengths() {
        std::lock_guard<std::mutex> hold(mLock);
        return mLengths;
    }

private:
    std::mutex mLock;
    std::vector<std::chrono::milliseconds> mLengths;
    std::function<void(int)> mAction;
    Latch mHeldPauseBegun{"the held pause to begin"};
    Latch mCommandQueued{"a command to be queued"};
};

class DriverTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { driver::registerTestNatives(jniEnv()); }

    void SetUp() override { mLiveObjectsBefore = standin::cf::liveObjectCount(); }

    void TearDown() override {
        if (javaDriver && javaDriver->handle() != 0) {
            javaDriver->stop(env);
        }
        EXPECT_EQ(iokit::outstandingReferences(), 0u) << "an IOKit reference was not given back";
        withinBound("the interface to be unplugged", [this] { usb.reset(); });
        withinBound("CoreAudio to be reset", [] { coreaudio::reset(); });
        iokit::reset();
        EXPECT_EQ(standin::cf::liveObjectCount(), mLiveObjectsBefore) << "a CoreFoundation object was leaked";
    }

    void plugIn(std::optional<std::uint64_t> hidServiceId = INTERFACE_HID_ID) {
        usb.emplace(UsbPresenceConfig{.hidServiceId = hidServiceId});
    }

    JavaDriver& makeDriver(ReportActions actions = {}) {
        javaDriver = std::make_unique<JavaDriver>(env, actions);
        return *javaDriver;
    }

    // Starts a driver for the interface plugged in, and waits until it has
    // reported the rate and listens to changes.
    JavaDriver& startOnInterface(ReportActions actions = {}) {
        JavaDriver& driver = makeDriver(actions);
        EXPECT_NE(driver.start(identifierOf(INTERFACE_HID_ID)), 0);
        EXPECT_TRUE(driver.awaitRates(1));
        awaitListening(usb->audioDevice());
        return driver;
    }

    Float64 deviceRate() { return coreaudio::nominalSampleRate(usb->audioDevice()).value_or(-1); }

    // Drops the test's own reference to the Java driver and tells whether the
    // Java object was then collected: only when no native driver holds it.
    bool javaDriverCollected() {
        jweak weak = env->NewWeakGlobalRef(javaDriver->object());
        javaDriver.reset();
        const bool collected = driver::awaitCollected(env, weak);
        env->DeleteWeakGlobalRef(weak);
        return collected;
    }

    JNIEnv* env = jniEnv();
    LocalFrame frame{env};
    std::optional<UsbPresence> usb;
    std::unique_ptr<JavaDriver> javaDriver;

private:
    CFIndex mLiveObjectsBefore = 0;
};

TEST_F(DriverTest, ReportsTheRateFoundOnceFromTheWorkerAndLeavesNothingBehind) {
    RetryPauses pauses;
    plugIn();
    LogCapture log;
    JavaDriver& driver = startOnInterface();

    driver.stop(env);

    EXPECT_THAT(driver.rates(), ElementsAre(48000.0));
    EXPECT_THAT(driver.onNotificationThread(), ElementsAre(false));
    EXPECT_THAT(pauses.lengths(), IsEmpty());
    EXPECT_THAT(withSeverity(log, "error"), IsEmpty());
    EXPECT_EQ(coreaudio::listenerCount(usb->audioDevice()), 0u);
    EXPECT_EQ(iokit::outstandingReferences(), 0u);
    EXPECT_TRUE(javaDriverCollected()) << "the stopped driver still holds its Java object";
}

// A worker still attached would keep the Java virtual machine from ending
// while the driver runs, since destroying the machine waits for every
// non-daemon thread attached to it.
TEST_F(DriverTest, TheWorkerLeavesJavaWhenItsReportIsOver) {
    plugIn();
    JavaDriver& driver = startOnInterface();

    EXPECT_THAT(driver.threadAlive(), ElementsAre(false)) << "the worker is still attached";
}

TEST_F(DriverTest, DiscoveryTrailPassesOverOtherAudioDevices) {
    RetryPauses pauses;
    // Another USB audio device, listed first, and a CoreAudio device without an engine.
    const std::uint64_t otherUsb = iokit::addEntry({.className = "IOUSBHostDevice"});
    iokit::addEntry({.className = "AppleUSBAudioEngine",
                     .superclasses = {"IOAudioEngine"},
                     .parent = otherUsb,
                     .properties = {{"IOAudioEngineGlobalUniqueID", "other"}}});
    iokit::addEntry(
            {.className = "IOAudioEngine", .properties = {{"IOAudioEngineGlobalUniqueID", "built-in"}}});
    coreaudio::addDevice({.uid = "other"});
    coreaudio::addDevice({.uid = "virtual"});
    coreaudio::addDevice({.uid = "built-in"});
    plugIn();
    LogCapture log;

    startOnInterface();

    EXPECT_THAT(withSeverity(log, "debug"),
                ElementsAre("Looking for HID device 4294970000", "Looking for corresponding USB device",
                            "Looking for audio device", "Checking audio device other",
                            "Looking for IOKit service", "Looking for parent USB device",
                            "Testing if this is the USB device we are looking for",
                            "Checking audio device virtual", "Looking for IOKit service",
                            "Could not get IOKit service for audio device", "Checking audio device built-in",
                            "Looking for IOKit service", "Looking for parent USB device",
                            "Could not find parent USB device", "Checking audio device HarlixTavro:0001:1",
                            "Looking for IOKit service", "Looking for parent USB device",
                            "Testing if this is the USB device we are looking for"));
}

TEST_F(DriverTest, FindsTheInterfacePluggedInAtALaterAttempt) {
    RetryPauses pauses;
    pauses.onPause([this](int pause) {
        if (pause == 2) {
            plugIn();
        }
    });
    LogCapture log;

    JavaDriver& driver = startOnInterface();
    driver.stop(env);

    EXPECT_THAT(driver.rates(), ElementsAre(48000.0));
    EXPECT_EQ(pauses.lengths(), (std::vector<std::chrono::milliseconds>(2, std::chrono::milliseconds(200))));
    EXPECT_THAT(withSeverity(log, "error"),
                ElementsAre("Could not find HID device", "Could not find HID device"));
}

TEST_F(DriverTest, AnInterfaceNeverFoundFailsAfterTenAttemptsAndTakesRatesToDeviceZero) {
    RetryPauses pauses;
    pauses.holdUntilNextCommand(9);
    LogCapture log;
    JavaDriver& driver = makeDriver();
    driver.start("no colon 123");

    pauses.waitForHeldPause();
    driver.setSampleRate(44100);
    driver.stop(env);

    EXPECT_EQ(pauses.lengths(), (std::vector<std::chrono::milliseconds>(9, std::chrono::milliseconds(200))));
    std::vector<std::string> expected = repeated(10, "Could not find HID device");
    expected.insert(expected.end(), {"Init failed", std::string("Could not set sample rate: ") + BAD_OBJECT,
                                     "Could not remove sample rate listener"});
    EXPECT_EQ(withSeverity(log, "error"), expected);
    EXPECT_EQ(withSeverity(log, "debug"), repeated(10, "Looking for HID device 0"));
    EXPECT_THAT(driver.rates(), IsEmpty());
}

// The one test that waits for the real pauses: about 1.8 seconds.
TEST_F(DriverTest, TheRealPauseLetsTenAttemptsPass) {
    const unsigned searchesBefore = iokit::callCount(iokit::IOKitFunction::serviceGetMatchingService);
    LogCapture log;
    JavaDriver& driver = makeDriver();
    const auto start = std::chrono::steady_clock::now();
    driver.start(identifierOf(INTERFACE_HID_ID));

    awaitCondition("ten searches", [searchesBefore] {
        return iokit::callCount(iokit::IOKitFunction::serviceGetMatchingService) >= searchesBefore + 10;
    });
    const auto elapsed = std::chrono::steady_clock::now() - start;
    driver.stop(env);

    EXPECT_GE(elapsed, 9 * std::chrono::milliseconds(200))
            << "nine pauses of 200 ms lie between ten searches";
    std::vector<std::string> expected = repeated(10, "Could not find HID device");
    expected.insert(expected.end(), {"Init failed", "Could not remove sample rate listener"});
    EXPECT_EQ(withSeverity(log, "error"), expected);
}

TEST_F(DriverTest, ARateSetWhileTheDeviceIsSearchedIsLost) {
    RetryPauses pauses;
    JavaDriver& driver = makeDriver();
    Latch started("the driver to be started");
    std::atomic<jlong> handle = 0;
    pauses.onPause([&](int pause) {
        if (pause == 1) {
            started.wait();
            reinterpret_cast<AudioInterfaceDriverImpl*>(handle.load())->setSampleRate(96000);
        } else {
            plugIn();
        }
    });
    LogCapture log;

    handle = driver.start(identifierOf(INTERFACE_HID_ID));
    started.open();
    ASSERT_TRUE(driver.awaitRates(1));
    driver.stop(env);

    EXPECT_THAT(withSeverity(log, "error"),
                ElementsAre("Could not find HID device", "Could not find HID device",
                            std::string("Could not set sample rate: ") + BAD_OBJECT));
    EXPECT_THAT(driver.rates(), ElementsAre(48000.0));
    EXPECT_EQ(deviceRate(), 48000);
}

TEST_F(DriverTest, StoppingWhileTheDeviceIsSearchedEndsAtTheNextAttempt) {
    RetryPauses pauses;
    pauses.holdUntilNextCommand(1);
    LogCapture log;
    JavaDriver& driver = makeDriver();
    driver.start(identifierOf(INTERFACE_HID_ID));

    pauses.waitForHeldPause();
    driver.stop(env);

    EXPECT_EQ(pauses.lengths().size(), 1u);
    EXPECT_THAT(withSeverity(log, "error"),
                ElementsAre("Could not find HID device", "Could not find HID device", "Init failed",
                            "Could not remove sample rate listener"));
}

TEST_F(DriverTest, ARateSetFromJavaComesBackThroughTheListener) {
    plugIn();
    JavaDriver& driver = startOnInterface();

    driver.setSampleRate(96000);
    ASSERT_TRUE(driver.awaitRates(2));

    EXPECT_EQ(deviceRate(), 96000);
    EXPECT_THAT(driver.rates(), ElementsAre(48000.0, 96000.0));
    EXPECT_THAT(driver.onNotificationThread(), ElementsAre(false, true));
    EXPECT_THAT(driver.onDaemonThread(), ElementsAre(false, true))
            << "the listener's thread must not hold up the end";
}

TEST_F(DriverTest, AnExternalChangeIsReported) {
    plugIn();
    JavaDriver& driver = startOnInterface();

    coreaudio::changeNominalSampleRate(usb->audioDevice(), 44100);
    ASSERT_TRUE(driver.awaitRates(2));

    EXPECT_THAT(driver.rates(), ElementsAre(48000.0, 44100.0));
    EXPECT_THAT(driver.onNotificationThread(), ElementsAre(false, true));
}

TEST_F(DriverTest, EachRateSetIsAppliedInOrder) {
    plugIn();
    JavaDriver& driver = startOnInterface();
    const unsigned setsBefore = coreaudio::callCount(coreaudio::AudioFunction::setPropertyData);

    driver.setSampleRate(96000);
    driver.setSampleRate(44100);
    driver.stop(env);

    EXPECT_EQ(coreaudio::callCount(coreaudio::AudioFunction::setPropertyData), setsBefore + 2);
    EXPECT_EQ(deviceRate(), 44100);
}

TEST_F(DriverTest, StoppingWaitsForAReportInProgress) {
    plugIn();
    JavaDriver& driver = startOnInterface({.held = 2});
    coreaudio::changeNominalSampleRate(usb->audioDevice(), 44100);
    ASSERT_TRUE(driver.awaitHeldReport());

    std::atomic<bool> stopped = false;
    std::thread stopper([&] {
        const ScopedJniThread thread;
        driver.stop(thread.env());
        stopped = true;
    });
    awaitCondition("the removal of the listener to wait", [] { return coreaudio::removalsWaiting() > 0; });
    EXPECT_FALSE(stopped) << "the driver stopped while its listener was still reporting";
    driver.releaseHeldReport();
    awaitCondition("the stop to return", [&stopped] { return stopped.load(); });
    stopper.join();

    EXPECT_THAT(driver.rates(), ElementsAre(48000.0, 44100.0));
}

// A stop from another thread while the worker makes its first report: the
// worker adds no listener after it, and so has none to remove.
TEST_F(DriverTest, AStopDuringTheFirstReportAddsNoListenerAndRemovesNone) {
    plugIn();
    LogCapture log;
    JavaDriver& driver = makeDriver({.held = 1});
    const unsigned addsBefore = coreaudio::callCount(coreaudio::AudioFunction::addPropertyListener);
    Latch stopQueued("the stop to be queued");
    seams::setCommandQueuedObserver([&stopQueued] { stopQueued.open(); });

    driver.start(identifierOf(INTERFACE_HID_ID));
    ASSERT_TRUE(driver.awaitHeldReport());
    jobject stopper = driver.stopInBackground();
    stopQueued.wait();
    driver.releaseHeldReport();
    EXPECT_TRUE(driver::awaitEnd(env, stopper));
    seams::reset();

    EXPECT_EQ(coreaudio::callCount(coreaudio::AudioFunction::addPropertyListener), addsBefore);
    EXPECT_THAT(withSeverity(log, "error"), IsEmpty());
}

// A listener of the test's own on the interface's rate, beside the driver's.
class OtherListener {
public:
    explicit OtherListener(AudioObjectID device) : mDevice(device) {
        AudioObjectAddPropertyListener(mDevice, &ADDRESS, &OtherListener::heard, &mCalls);
    }
    ~OtherListener() { AudioObjectRemovePropertyListener(mDevice, &ADDRESS, &OtherListener::heard, &mCalls); }
    OtherListener(const OtherListener&) = delete;
    OtherListener& operator=(const OtherListener&) = delete;

    int calls() const { return mCalls.load(); }

private:
    static constexpr AudioObjectPropertyAddress ADDRESS{kAudioDevicePropertyNominalSampleRate,
                                                        kAudioObjectPropertyScopeGlobal,
                                                        kAudioObjectPropertyElementMain};
    static OSStatus heard(AudioObjectID, UInt32, const AudioObjectPropertyAddress*, void* calls) {
        static_cast<std::atomic<int>*>(calls)->fetch_add(1);
        return 0;
    }

    AudioObjectID mDevice;
    std::atomic<int> mCalls = 0;
};

// Closing the driver from its own report is ordinary Java code: it cannot
// wait there for the threads the report runs on, so it returns at once and
// the driver ends, and gives up its Java object, once the report is over.
TEST_F(DriverTest, StoppingFromTheReportOnTheWorkerEndsTheDriverAfterIt) {
    plugIn();
    JavaDriver& driver = makeDriver({.stopping = 1});
    const unsigned addsBefore = coreaudio::callCount(coreaudio::AudioFunction::addPropertyListener);

    driver.start(identifierOf(INTERFACE_HID_ID));
    awaitCondition("the report to stop the driver", [&driver] { return driver.handle() == 0; });

    EXPECT_THAT(driver.rates(), ElementsAre(48000.0));
    EXPECT_TRUE(javaDriverCollected()) << "the driver did not end";
    EXPECT_EQ(coreaudio::listenerCount(usb->audioDevice()), 0u);
    // Added after the stop had returned, the listener could have reported a
    // change into Java before the worker removed it.
    EXPECT_EQ(coreaudio::callCount(coreaudio::AudioFunction::addPropertyListener), addsBefore)
            << "the rate listener was added after the stop";
}

// Whether the worker that a test holds as it ends has gone on and ended.
std::atomic<bool> heldWorkerEnded = false;

// Stands for the static objects that the exit destroys: registered before the
// driver starts, it is run after what the driver registers.
void failWhileAWorkerRuns() {
    if (!heldWorkerEnded) {
        std::fputs("A worker still ran while the exit destroyed static objects\n", stderr);
        std::_Exit(3);
    }
}

// The launcher ends the process with exit once Java main has returned, which
// may be while the worker of a driver stopped from its own report is still
// ending by itself.
TEST_F(DriverTest, TheExitWaitsForAWorkerEndingByItself) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
            {
                std::atexit(failWhileAWorkerRuns);
                Latch ending("the worker to end by itself");
                seams::setUnjoinedWorkerEndingObserver([&ending] {
                    ending.open();
                    // Well within the exit's bound, and long after an exit
                    // that does not wait has reached what it destroys.
                    std::this_thread::sleep_for(std::chrono::milliseconds(unjoined_workers::EXIT_WAIT_BOUND) /
                                                5);
                    heldWorkerEnded = true;
                });
                plugIn();
                makeDriver({.stopping = 1}).start(identifierOf(INTERFACE_HID_ID));
                ending.wait();
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "");
}

struct ExitingReportCase {
    const char* name;
    int report;
};

void PrintTo(const ExitingReportCase& exiting, std::ostream* out) {
    *out << exiting.name;
}

class ExitingReportTest : public DriverTest, public ::testing::WithParamInterface<ExitingReportCase> {};

// Java ends the process from the report that stopped the driver: the report's
// thread stays inside System.exit for good, and the worker, which is that
// thread or waits for the report as it removes its listener, never ends. The
// exit must not wait out its bound for it.
TEST_P(ExitingReportTest, EndsTheProcessWithoutWaitingForTheWorkerItHoldsUp) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
            {
                seams::setExitWaitObserver([](bool boundReached) {
                    if (boundReached) {
                        std::fputs("The exit waited out its bound for a worker that could not end\n", stderr);
                        std::_Exit(3);
                    }
                });
                plugIn();
                const int report = GetParam().report;
                makeDriver({.stopping = report, .exiting = report}).start(identifierOf(INTERFACE_HID_ID));
                if (report > 1) {
                    awaitListening(usb->audioDevice());
                    coreaudio::changeNominalSampleRate(usb->audioDevice(), 44100);
                }
                // Nothing opens it: the report ends the process first.
                Latch("the report to end the process").wait();
            },
            ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Threads, ExitingReportTest,
                         ::testing::Values(ExitingReportCase{"OnTheWorker", 1},
                                           ExitingReportCase{"OnTheListener", 2}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DriverTest, StoppingFromTheReportOnTheListenerEndsTheDriverAndOtherListenersGoOn) {
    plugIn();
    JavaDriver& driver = startOnInterface({.stopping = 2});
    const OtherListener other(usb->audioDevice());

    coreaudio::changeNominalSampleRate(usb->audioDevice(), 44100);
    awaitCondition("the report to stop the driver", [&driver] { return driver.handle() == 0; });
    EXPECT_THAT(driver.rates(), ElementsAre(48000.0, 44100.0));
    EXPECT_TRUE(javaDriverCollected()) << "the driver did not end";
    coreaudio::changeNominalSampleRate(usb->audioDevice(), 96000);

    awaitCondition("the other listener to hear both changes", [&other] { return other.calls() == 2; });
    EXPECT_EQ(coreaudio::listenerCount(usb->audioDevice()), 1u) << "only the other listener is left";
}

// The native driver is freed by one Java thread while another is inside it.
TEST_F(DriverTest, StoppingWaitsForASetterInsideTheDriver) {
    plugIn();
    JavaDriver& driver = startOnInterface();
    Latch setterInside("the setter to be inside the driver");
    Latch setterMayGo("the setter to be let go");
    std::atomic<bool> first = true;
    seams::setCommandQueuedObserver([&] {
        if (first.exchange(false)) {
            setterInside.open();
            setterMayGo.wait();
        }
    });

    jobject setter = driver.setSampleRateInBackground(96000);
    setterInside.wait();
    jobject stopper = driver.stopInBackground();
    EXPECT_EQ(driver::settledState(env, stopper), "WAITING") << "the driver stopped under the setter";
    setterMayGo.open();

    EXPECT_TRUE(driver::awaitEnd(env, stopper));
    EXPECT_TRUE(driver::awaitEnd(env, setter));
    seams::reset();
    EXPECT_EQ(driver.handle(), 0);
    EXPECT_EQ(deviceRate(), 96000) << "the rate set before the stop was applied";
}

// A stop clears the handle before it waits for the setters inside: a setter
// past its check must still reach the driver it checked.
TEST_F(DriverTest, ASetterPastItsCheckReachesTheDriverWhenAStopComes) {
    plugIn();
    JavaDriver& driver = startOnInterface();
    Latch setterPastCheck("the setter to pass its check");
    Latch setterMayGo("the setter to be let go");
    driver::holdSetters([&] {
        setterPastCheck.open();
        setterMayGo.wait();
    });

    jobject setter = driver.setSampleRateInBackground(96000);
    setterPastCheck.wait();
    jobject stopper = driver.stopInBackground();
    awaitCondition("the stop to clear the handle", [&driver] { return driver.handle() == 0; });
    setterMayGo.open();

    EXPECT_TRUE(driver::awaitEnd(env, stopper));
    EXPECT_TRUE(driver::awaitEnd(env, setter));
    driver::holdSetters({});
    EXPECT_EQ(deviceRate(), 96000) << "the rate set before the stop was applied";
}

TEST_F(DriverTest, AListenerThatCouldNotBeRemovedReachesNoDriverOnceItIsGone) {
    plugIn();
    JavaDriver& driver = startOnInterface();
    coreaudio::injectFailure(coreaudio::AudioFunction::removePropertyListener,
                             kAudioHardwareUnspecifiedError);
    driver.stop(env);
    ASSERT_EQ(coreaudio::listenerCount(usb->audioDevice()), 1u) << "the failed removal left the listener";

    coreaudio::changeNominalSampleRate(usb->audioDevice(), 44100);
    awaitNotificationsDelivered();

    EXPECT_THAT(driver.rates(), ElementsAre(48000.0));
}

struct ThrowingCase {
    const char* name;
    int throwingReport;
};

class ThrowingReportTest : public DriverTest, public ::testing::WithParamInterface<ThrowingCase> {};

TEST_P(ThrowingReportTest, IsDescribedClearedAndLaterReportsFollow) {
    plugIn();
    JavaErrorCapture javaErrors(env);
    JavaDriver& driver = startOnInterface({.throwing = GetParam().throwingReport});

    coreaudio::changeNominalSampleRate(usb->audioDevice(), 44100);
    ASSERT_TRUE(driver.awaitRates(2));
    coreaudio::changeNominalSampleRate(usb->audioDevice(), 96000);
    ASSERT_TRUE(driver.awaitRates(3));
    driver.stop(env);
    awaitNotificationsDelivered();

    EXPECT_THAT(driver.rates(), ElementsAre(48000.0, 44100.0, 96000.0));
    EXPECT_THAT(javaErrors.text(), ::testing::HasSubstr("java.lang.IllegalStateException: thrown by report " +
                                                        std::to_string(GetParam().throwingReport)));
}

INSTANTIATE_TEST_SUITE_P(Threads, ThrowingReportTest,
                         ::testing::Values(ThrowingCase{"OnTheWorker", 1}, ThrowingCase{"OnTheListener", 2}),
                         [](const auto& info) { return info.param.name; });

void failOnce(coreaudio::AudioFunction function, AudioObjectPropertySelector selector, int after = 0) {
    coreaudio::injectFailure(function, kAudioHardwareUnspecifiedError, 1, after, selector);
}

// kAudioHardwareUnspecifiedError, 'what'.
const std::string UNSPECIFIED = "2003329396";

struct FailureCase {
    const char* name;
    // Before the interface is plugged in; may add another CoreAudio device, whose ID replaces {other}.
    std::function<AudioObjectID()> arrange;
    // Once the driver has started; returns when it is done with what it was given.
    std::function<void(JavaDriver&, AudioObjectID)> act;
    // The interface's CoreAudio device replaces {device}.
    std::vector<std::string> errors;
    std::vector<double> rates;
};

AudioObjectID nothing() {
    return 0;
}

// How often the listener had been added when the driver of a failure case started.
unsigned addsAtStart = 0;

// The first report, and the worker past adding its listener after it: a stop
// queued before that would leave it unadded.
void initialReport(JavaDriver& driver, AudioObjectID) {
    ASSERT_TRUE(driver.awaitRates(1));
    awaitCondition("the worker to add its listener", [] {
        return coreaudio::callCount(coreaudio::AudioFunction::addPropertyListener) > addsAtStart;
    });
}

std::string replaced(std::string line, const std::string& name, AudioObjectID value) {
    if (const size_t at = line.find(name); at != std::string::npos) {
        line.replace(at, name.size(), std::to_string(value));
    }
    return line;
}

class FailureLogTest : public DriverTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureLogTest, WritesItsLine) {
    RetryPauses pauses;
    const AudioObjectID other = GetParam().arrange();
    plugIn();
    LogCapture log;
    JavaDriver& driver = makeDriver();
    addsAtStart = coreaudio::callCount(coreaudio::AudioFunction::addPropertyListener);
    driver.start(identifierOf(INTERFACE_HID_ID));

    GetParam().act(driver, usb->audioDevice());
    driver.stop(env);
    awaitNotificationsDelivered();

    std::vector<std::string> errors;
    for (const std::string& line : GetParam().errors) {
        errors.push_back(replaced(replaced(line, "{device}", usb->audioDevice()), "{other}", other));
    }
    EXPECT_EQ(withSeverity(log, "error"), errors);
    EXPECT_EQ(driver.rates(), GetParam().rates);
}

INSTANTIATE_TEST_SUITE_P(
        Failures, FailureLogTest,
        ::testing::Values(
                FailureCase{"DeviceListSize",
                            [] {
                                failOnce(coreaudio::AudioFunction::getPropertyDataSize,
                                         kAudioHardwarePropertyDevices);
                                return nothing();
                            },
                            initialReport,
                            {"Error getting size of audio devices list: " + UNSPECIFIED,
                             "Could not find audio device"},
                            {48000}},
                FailureCase{
                        "DeviceList",
                        [] {
                            failOnce(coreaudio::AudioFunction::getPropertyData,
                                     kAudioHardwarePropertyDevices);
                            return nothing();
                        },
                        initialReport,
                        {"Error getting audio devices list: " + UNSPECIFIED, "Could not find audio device"},
                        {48000}},
                FailureCase{"DeviceUid",
                            [] {
                                failOnce(coreaudio::AudioFunction::getPropertyData,
                                         kAudioDevicePropertyDeviceUID);
                                return nothing();
                            },
                            initialReport,
                            {"Error getting registry service ID for device {device}",
                             "Could not find audio device"},
                            {48000}},
                FailureCase{"EmptyUidOfAnotherDevice",
                            [] { return coreaudio::addDevice({.uid = ""}); },
                            initialReport,
                            {"Error getting registry service ID for device {other}"},
                            {48000}},
                FailureCase{"SampleRateAtStart",
                            [] {
                                failOnce(coreaudio::AudioFunction::getPropertyData,
                                         kAudioDevicePropertyNominalSampleRate);
                                return nothing();
                            },
                            [](JavaDriver& driver, AudioObjectID device) {
                                awaitListening(device);
                                driver.setSampleRate(96000);
                                ASSERT_TRUE(driver.awaitRates(1));
                            },
                            {"Error getting sample rate: " + UNSPECIFIED},
                            {96000}},
                FailureCase{"AddingTheListener",
                            [] {
                                coreaudio::injectFailure(coreaudio::AudioFunction::addPropertyListener,
                                                         kAudioHardwareUnspecifiedError);
                                return nothing();
                            },
                            initialReport,
                            {"Could not add sample rate listener", "Could not remove sample rate listener"},
                            {48000}},
                FailureCase{"SettingARateNotAllowed",
                            nothing,
                            [](JavaDriver& driver, AudioObjectID device) {
                                initialReport(driver, device);
                                driver.setSampleRate(12345);
                            },
                            {"Could not set sample rate: 560226676"},
                            {48000}},
                FailureCase{"RemovingTheListener",
                            [] {
                                coreaudio::injectFailure(coreaudio::AudioFunction::removePropertyListener,
                                                         kAudioHardwareUnspecifiedError);
                                return nothing();
                            },
                            initialReport,
                            {"Could not remove sample rate listener"},
                            {48000}},
                FailureCase{"SampleRateInTheListener",
                            [] {
                                failOnce(coreaudio::AudioFunction::getPropertyData,
                                         kAudioDevicePropertyNominalSampleRate, 1);
                                return nothing();
                            },
                            [](JavaDriver& driver, AudioObjectID device) {
                                initialReport(driver, device);
                                awaitListening(device);
                                coreaudio::changeNominalSampleRate(device, 44100);
                                awaitNotificationsDelivered();
                            },
                            {"Error getting sample rate: " + UNSPECIFIED},
                            {48000}},
                FailureCase{"DeviceVanished",
                            nothing,
                            [](JavaDriver& driver, AudioObjectID device) {
                                initialReport(driver, device);
                                awaitListening(device);
                                coreaudio::removeDevice(device);
                            },
                            {"Could not remove sample rate listener"},
                            {48000}}),
        [](const auto& info) { return info.param.name; });

TEST_F(DriverTest, AHidServiceWithoutAUsbDeviceIsNotTheInterface) {
    RetryPauses pauses;
    pauses.holdUntilNextCommand(9);
    const std::uint64_t pci = iokit::addEntry({.className = "IOPCIDevice"});
    const std::uint64_t hid = iokit::addEntry({.className = "IOHIDDevice", .parent = pci});
    LogCapture log;
    JavaDriver& driver = makeDriver();
    driver.start(identifierOf(hid));

    pauses.waitForHeldPause();
    driver.stop(env);

    std::vector<std::string> expected = repeated(10, "Could not find USB device");
    expected.insert(expected.end(), {"Init failed", "Could not remove sample rate listener"});
    EXPECT_EQ(withSeverity(log, "error"), expected);
}

TEST_F(DriverTest, AMissingCallbackLeavesItsErrorPendingAndStartsNothing) {
    jclass objectClass = env->FindClass("java/lang/Object");
    jobject notADriver = env->AllocObject(objectClass);
    jstring identifier = env->NewStringUTF("HID:1");
    const unsigned threadsBefore = threads::createdOnThisThread();

    EXPECT_EQ(Java_com_harlix_audio_1interface_doc_AudioInterfaceDriver_startNative(env, notADriver,
                                                                                    identifier),
              0);

    EXPECT_EQ(takePendingException(env), "java.lang.NoSuchMethodError");
    EXPECT_EQ(threads::createdOnThisThread(), threadsBefore);
}

TEST_F(DriverTest, AWorkerThatCannotStartIsAJavaErrorAndLeavesNothingBehind) {
    JavaDriver& driver = makeDriver();
    jstring identifier = env->NewStringUTF("HID:1");

    threads::failOnThisThread(true);
    const long keptBefore = allocations::keptOnThisThread();
    const jlong handle = Java_com_harlix_audio_1interface_doc_AudioInterfaceDriver_startNative(
            env, driver.object(), identifier);
    const long kept = allocations::keptOnThisThread() - keptBefore;
    threads::failOnThisThread(false);

    EXPECT_EQ(handle, 0);
    EXPECT_EQ(takePendingException(env), "java.lang.IllegalStateException");
    EXPECT_EQ(kept, 0) << "the driver that could not start kept memory";
}

struct EscapingCase {
    const char* name;
    std::function<void()> raise;
};

class EscapingErrorTest : public DriverTest, public ::testing::WithParamInterface<EscapingCase> {};

// Whatever a setter meets inside the driver reaches Java as a Java error: the
// core library's exceptions and its failed assertions derive from no
// std::exception, and nothing else may cross into Java either.
TEST_P(EscapingErrorTest, InASetterIsAJavaError) {
    plugIn();
    JavaDriver& driver = startOnInterface();
    std::atomic<bool> first = true;
    seams::setCommandQueuedObserver([&first] {
        if (first.exchange(false)) {
            GetParam().raise();
        }
    });

    Java_com_harlix_audio_1interface_doc_AudioInterfaceDriver_setSampleRateNative(env, driver.object(),
                                                                                  driver.handle(), 96000);
    seams::reset();

    EXPECT_EQ(takePendingException(env), "java.lang.IllegalStateException");
}

INSTANTIATE_TEST_SUITE_P(
        Errors, EscapingErrorTest,
        ::testing::Values(
                EscapingCase{"OfTheCoreLibrary",
                             [] { throw base::core::RuntimeException("The queue broke"); }},
                EscapingCase{"FailedAssertion",
                             [] { throw base::core::AssertionFailedException("queued while stopping"); }},
                EscapingCase{"OfUnknownKind", [] { throw 7; }}),
        [](const auto& info) { return info.param.name; });

TEST_F(DriverTest, NoHandleMeansNothingToDo) {
    JavaDriver& driver = makeDriver();

    Java_com_harlix_audio_1interface_doc_AudioInterfaceDriver_stopNative(env, driver.object(), 0);
    Java_com_harlix_audio_1interface_doc_AudioInterfaceDriver_setSampleRateNative(env, driver.object(), 0,
                                                                                  48000);
    Java_com_harlix_audio_1interface_doc_AudioInterfaceDriver_setBufferSizeNative(env, driver.object(), 0,
                                                                                  256);
    Java_com_harlix_audio_1interface_doc_AudioInterfaceDriver_setNumberOfUsbIrpsNative(env, driver.object(),
                                                                                       0, 4);

    EXPECT_EQ(takePendingException(env), "");
}

TEST_F(DriverTest, BufferSizeAndUsbIrpsChangeNothing) {
    plugIn();
    JavaDriver& driver = startOnInterface();
    const unsigned setsBefore = coreaudio::callCount(coreaudio::AudioFunction::setPropertyData);

    Java_com_harlix_audio_1interface_doc_AudioInterfaceDriver_setBufferSizeNative(env, driver.object(),
                                                                                  driver.handle(), 256);
    Java_com_harlix_audio_1interface_doc_AudioInterfaceDriver_setNumberOfUsbIrpsNative(env, driver.object(),
                                                                                       driver.handle(), -1);
    driver.stop(env);

    EXPECT_EQ(takePendingException(env), "");
    EXPECT_EQ(coreaudio::callCount(coreaudio::AudioFunction::setPropertyData), setsBefore);
    EXPECT_THAT(driver.rates(), ElementsAre(48000.0));
}

}  // namespace
