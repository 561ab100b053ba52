// The CoreAudio stand-in's listeners: called on the notification thread when
// a rate changes, never after their removal, which waits for a call in
// progress.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "StandInTest.h"

namespace standin::coreaudio::test {
namespace {

// Records each call; can hold a call until released.
class Recorder {
public:
    static OSStatus listener(AudioObjectID object, UInt32 count, const AudioObjectPropertyAddress* addresses,
                             void* clientData) {
        static_cast<Recorder*>(clientData)->record(object, count, addresses);
        return noErr;
    }

    void record(AudioObjectID object, UInt32 count, const AudioObjectPropertyAddress* addresses) {
        std::unique_lock<std::mutex> hold(mLock);
        mCalls.push_back({object, count == 1 ? addresses[0].mSelector : 0, isNotificationThread()});
        mInCall = true;
        mChanged.notify_all();
        mChanged.wait(hold, [this] { return !mHolding; });
        mInCall = false;
        mEvents.push_back("call returned");
    }

    struct Call {
        AudioObjectID object;
        AudioObjectPropertySelector selector;
        bool onNotificationThread;
        bool operator==(const Call&) const = default;
    };

    std::vector<Call> calls() {
        std::lock_guard<std::mutex> hold(mLock);
        return mCalls;
    }
    void hold() {
        std::lock_guard<std::mutex> hold(mLock);
        mHolding = true;
    }
    void waitUntilInCall() {
        std::unique_lock<std::mutex> hold(mLock);
        mChanged.wait(hold, [this] { return mInCall; });
    }
    void release() {
        std::lock_guard<std::mutex> hold(mLock);
        mHolding = false;
        mChanged.notify_all();
    }
    void note(const std::string& event) {
        std::lock_guard<std::mutex> hold(mLock);
        mEvents.push_back(event);
    }
    std::vector<std::string> events() {
        std::lock_guard<std::mutex> hold(mLock);
        return mEvents;
    }

private:
    std::mutex mLock;
    std::condition_variable mChanged;
    std::vector<Call> mCalls;
    std::vector<std::string> mEvents;
    bool mHolding = false;
    bool mInCall = false;
};

class ListenerTest : public StandInTest {
protected:
    OSStatus listen(AudioObjectID device) {
        return AudioObjectAddPropertyListener(device, &RATE, Recorder::listener, &recorder);
    }
    OSStatus stopListening(AudioObjectID device) {
        return AudioObjectRemovePropertyListener(device, &RATE, Recorder::listener, &recorder);
    }

    Recorder recorder;
};

TEST_F(ListenerTest, ARateChangeIsReportedOnTheNotificationThread) {
    const AudioObjectID device = addDevice({.uid = "d"});
    ASSERT_EQ(listen(device), noErr);
    EXPECT_EQ(listenerCount(device), 1u);

    EXPECT_EQ(setRate(device, 96000), noErr);
    changeNominalSampleRate(device, 44100);
    waitUntilIdle();

    const Recorder::Call call{device, kAudioDevicePropertyNominalSampleRate, true};
    EXPECT_EQ(recorder.calls(), (std::vector<Recorder::Call>{call, call}));
    EXPECT_EQ(stopListening(device), noErr);
    EXPECT_EQ(listenerCount(device), 0u);
}

TEST_F(ListenerTest, NoChangeNoRefusedRateAndNoOtherDeviceIsReported) {
    const AudioObjectID device = addDevice({.uid = "d"});
    const AudioObjectID other = addDevice({.uid = "e"});
    listen(device);

    setRate(device, 48000);
    setRate(device, 12345);
    setRate(other, 96000);
    waitUntilIdle();

    EXPECT_TRUE(recorder.calls().empty());
    stopListening(device);
}

TEST_F(ListenerTest, ARemovedListenerIsNotCalledAndCannotBeRemovedTwice) {
    const AudioObjectID device = addDevice({.uid = "d"});
    listen(device);
    ASSERT_EQ(stopListening(device), noErr);

    setRate(device, 96000);
    waitUntilIdle();

    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(stopListening(device), kAudioHardwareIllegalOperationError);
}

TEST_F(ListenerTest, RemovalWaitsForACallInProgress) {
    const AudioObjectID device = addDevice({.uid = "d"});
    listen(device);
    recorder.hold();
    setRate(device, 96000);
    recorder.waitUntilInCall();

    std::thread remover([&] {
        EXPECT_EQ(stopListening(device), noErr);
        recorder.note("removed");
    });
    while (removalsWaiting() == 0) {
        std::this_thread::yield();
    }
    recorder.release();
    remover.join();

    EXPECT_EQ(recorder.events(), (std::vector<std::string>{"call returned", "removed"}));
}

TEST_F(ListenerTest, AListenerMayRemoveItselfDuringItsCall) {
    struct SelfRemoving {
        static OSStatus listener(AudioObjectID object, UInt32, const AudioObjectPropertyAddress* addresses,
                                 void* clientData) {
            auto* self = static_cast<SelfRemoving*>(clientData);
            self->status = AudioObjectRemovePropertyListener(object, addresses, listener, clientData);
            ++self->calls;
            return noErr;
        }
        OSStatus status = -1;
        int calls = 0;
    } selfRemoving;
    const AudioObjectID device = addDevice({.uid = "d"});
    AudioObjectAddPropertyListener(device, &RATE, SelfRemoving::listener, &selfRemoving);

    setRate(device, 96000);
    setRate(device, 44100);
    waitUntilIdle();

    EXPECT_EQ(selfRemoving.status, noErr);
    EXPECT_EQ(selfRemoving.calls, 1);
    EXPECT_EQ(listenerCount(device), 0u);
}

TEST_F(ListenerTest, AVanishingDeviceTakesItsListenersAlong) {
    const AudioObjectID device = addDevice({.uid = "d"});
    listen(device);
    removeDevice(device);

    EXPECT_EQ(listenerCount(device), 0u);
    EXPECT_EQ(stopListening(device), kAudioHardwareBadObjectError);
    EXPECT_EQ(listen(device), kAudioHardwareBadObjectError);
}

}  // namespace
}  // namespace standin::coreaudio::test
