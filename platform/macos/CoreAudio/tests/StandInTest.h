#pragma once

#include <CoreAudio/CoreAudio.h>
#include <gtest/gtest.h>

#include "standin/CoreAudioControl.h"
#include "standin/CoreFoundationControl.h"

namespace standin::coreaudio::test {

constexpr AudioObjectPropertyAddress RATE{kAudioDevicePropertyNominalSampleRate,
                                          kAudioObjectPropertyScopeGlobal, kAudioObjectPropertyElementMain};
constexpr AudioObjectPropertyAddress DEVICES{kAudioHardwarePropertyDevices, kAudioObjectPropertyScopeGlobal,
                                             kAudioObjectPropertyElementMain};
constexpr AudioObjectPropertyAddress UID{kAudioDevicePropertyDeviceUID, kAudioObjectPropertyScopeGlobal,
                                         kAudioObjectPropertyElementMain};

// Leaves the stand-in as it found it and checks that no string was leaked.
class StandInTest : public ::testing::Test {
protected:
    void SetUp() override { mLiveObjectsBefore = standin::cf::liveObjectCount(); }
    void TearDown() override {
        reset();
        EXPECT_EQ(standin::cf::liveObjectCount(), mLiveObjectsBefore) << "a string was leaked";
    }

    static Float64 rateOf(AudioObjectID device) {
        Float64 rate = 0;
        UInt32 size = sizeof rate;
        EXPECT_EQ(AudioObjectGetPropertyData(device, &RATE, 0, nullptr, &size, &rate), kAudioHardwareNoError);
        return rate;
    }

    static OSStatus setRate(AudioObjectID device, Float64 rate) {
        return AudioObjectSetPropertyData(device, &RATE, 0, nullptr, sizeof rate, &rate);
    }

private:
    CFIndex mLiveObjectsBefore = 0;
};

}  // namespace standin::coreaudio::test
