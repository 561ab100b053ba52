// The CoreAudio stand-in's properties: the device list, UIDs, nominal and
// allowed rates, their errors and injected failures.

#include <vector>

#include "StandInTest.h"

namespace standin::coreaudio::test {
namespace {

using PropertyTest = StandInTest;

std::vector<AudioObjectID> listedDevices() {
    UInt32 size = 0;
    EXPECT_EQ(AudioObjectGetPropertyDataSize(kAudioObjectSystemObject, &DEVICES, 0, nullptr, &size), noErr);
    std::vector<AudioObjectID> devices(size / sizeof(AudioObjectID));
    EXPECT_EQ(
            AudioObjectGetPropertyData(kAudioObjectSystemObject, &DEVICES, 0, nullptr, &size, devices.data()),
            noErr);
    devices.resize(size / sizeof(AudioObjectID));
    return devices;
}

TEST_F(PropertyTest, DevicesAreListedInTheOrderTheyAppeared) {
    const AudioObjectID first = addDevice({.uid = "first"});
    const AudioObjectID second = addDevice({.uid = "second"});
    EXPECT_EQ(listedDevices(), (std::vector<AudioObjectID>{first, second}));

    removeDevice(first);
    const AudioObjectID third = addDevice({.uid = "third"});
    EXPECT_EQ(listedDevices(), (std::vector<AudioObjectID>{second, third}));
}

TEST_F(PropertyTest, AListIsCutToTheWholeItemsThatFit) {
    const AudioObjectID first = addDevice({.uid = "first"});
    addDevice({.uid = "second"});
    AudioObjectID devices[2] = {};
    UInt32 size = sizeof(AudioObjectID) + 3;

    EXPECT_EQ(AudioObjectGetPropertyData(kAudioObjectSystemObject, &DEVICES, 0, nullptr, &size, devices),
              noErr);
    EXPECT_EQ(size, sizeof(AudioObjectID));
    EXPECT_EQ(devices[0], first);
}

TEST_F(PropertyTest, TheUidIsANewStringForTheCaller) {
    const AudioObjectID device = addDevice({.uid = "Tavro:1"});
    CFStringRef uid = nullptr;
    UInt32 size = sizeof uid;

    ASSERT_EQ(AudioObjectGetPropertyData(device, &UID, 0, nullptr, &size, &uid), noErr);
    EXPECT_TRUE(CFEqual(uid, CFSTR("Tavro:1")));
    EXPECT_EQ(CFGetRetainCount(uid), 1);
    CFRelease(uid);
}

TEST_F(PropertyTest, NominalRateIsReadAndSetAmongTheAllowedOnes) {
    const AudioObjectID device = addDevice({.uid = "d", .nominalSampleRate = 44100});
    EXPECT_EQ(rateOf(device), 44100);

    EXPECT_EQ(setRate(device, 96000), noErr);
    EXPECT_EQ(rateOf(device), 96000);
    EXPECT_EQ(setRate(device, 22050), kAudioDeviceUnsupportedFormatError);
    EXPECT_EQ(rateOf(device), 96000);
    const float single = 48000;
    EXPECT_EQ(AudioObjectSetPropertyData(device, &RATE, 0, nullptr, sizeof single, &single),
              kAudioHardwareBadPropertySizeError);

    AudioValueRange ranges[8] = {};
    UInt32 size = sizeof ranges;
    const AudioObjectPropertyAddress allowed{kAudioDevicePropertyAvailableNominalSampleRates,
                                             kAudioObjectPropertyScopeGlobal,
                                             kAudioObjectPropertyElementMain};
    EXPECT_EQ(AudioObjectGetPropertyData(device, &allowed, 0, nullptr, &size, ranges), noErr);
    EXPECT_EQ(size, 4 * sizeof(AudioValueRange));
    EXPECT_EQ(ranges[3].mMinimum, 96000);
}

// Stands for the device the test adds.
constexpr AudioObjectID THE_DEVICE = 0xFFFFFFFF;

struct ErrorCase {
    const char* name;
    AudioObjectID object;
    AudioObjectPropertyAddress address;
    OSStatus status;
};

class PropertyErrorTest : public StandInTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(PropertyErrorTest, IsReported) {
    const AudioObjectID device = addDevice({.uid = "d"});
    const AudioObjectID object = GetParam().object == THE_DEVICE ? device : GetParam().object;
    Float64 value = 0;
    UInt32 size = sizeof value;

    EXPECT_EQ(AudioObjectGetPropertyData(object, &GetParam().address, 0, nullptr, &size, &value),
              GetParam().status);
    EXPECT_EQ(AudioObjectGetPropertyDataSize(object, &GetParam().address, 0, nullptr, &size),
              GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
        Properties, PropertyErrorTest,
        ::testing::Values(
                ErrorCase{"UnknownObject", 0x7777, RATE, kAudioHardwareBadObjectError},
                ErrorCase{"DeviceZero", kAudioObjectUnknown, RATE, kAudioHardwareBadObjectError},
                ErrorCase{"RateOfTheSystem", kAudioObjectSystemObject, RATE,
                          kAudioHardwareUnknownPropertyError},
                ErrorCase{"DevicesOfADevice", THE_DEVICE, DEVICES, kAudioHardwareUnknownPropertyError},
                ErrorCase{"OtherScope",
                          THE_DEVICE,
                          {kAudioDevicePropertyNominalSampleRate, COREAUDIO_STANDIN_CODE('i', 'n', 'p', 't'),
                           kAudioObjectPropertyElementMain},
                          kAudioHardwareUnknownPropertyError}),
        [](const auto& info) { return info.param.name; });

TEST_F(PropertyTest, AVanishedDeviceIsNoLongerKnown) {
    const AudioObjectID device = addDevice({.uid = "d"});
    removeDevice(device);

    EXPECT_EQ(setRate(device, 48000), kAudioHardwareBadObjectError);
    EXPECT_TRUE(listedDevices().empty());
    EXPECT_EQ(nominalSampleRate(device), std::nullopt);
}

TEST_F(PropertyTest, FailuresAreInjectedPerFunctionAndProperty) {
    const AudioObjectID device = addDevice({.uid = "d"});
    injectFailure(AudioFunction::getPropertyData, kAudioHardwareUnspecifiedError, 1, 1,
                  kAudioDevicePropertyDeviceUID);
    const unsigned callsBefore = callCount(AudioFunction::getPropertyData);

    EXPECT_EQ(rateOf(device), 48000);
    CFStringRef uid = nullptr;
    UInt32 size = sizeof uid;
    EXPECT_EQ(AudioObjectGetPropertyData(device, &UID, 0, nullptr, &size, &uid), noErr) << "the first passes";
    CFRelease(uid);
    EXPECT_EQ(AudioObjectGetPropertyData(device, &UID, 0, nullptr, &size, &uid),
              kAudioHardwareUnspecifiedError);
    EXPECT_EQ(AudioObjectGetPropertyData(device, &UID, 0, nullptr, &size, &uid), noErr);
    CFRelease(uid);
    EXPECT_EQ(callCount(AudioFunction::getPropertyData), callsBefore + 4);
}

}  // namespace
}  // namespace standin::coreaudio::test
