#pragma once

#include <CoreAudio/CoreAudio.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The test side of the CoreAudio stand-in: make devices appear and go, change
// their rates as another program would, make calls fail, and wait for the
// notification thread to finish what it has been given.

namespace standin::coreaudio {

struct Device {
    std::string uid;
    Float64 nominalSampleRate = 48000;
    // The rates that may be set; each a range from minimum to maximum.
    std::vector<AudioValueRange> allowedSampleRates{
            {44100, 44100}, {48000, 48000}, {88200, 88200}, {96000, 96000}};
};

// The device is listed by the system object from now on, after those present.
COREAUDIO_STANDIN_EXPORT AudioObjectID addDevice(Device device);
// The device goes away: it is no longer listed, its object ID is no longer
// known to any call, its listeners are dropped, and notifications of it that
// have not started are not delivered.
COREAUDIO_STANDIN_EXPORT void removeDevice(AudioObjectID device);

// Changes the nominal rate as another program would (allowed or not); the
// listeners are called when it differs from the present one.
COREAUDIO_STANDIN_EXPORT void changeNominalSampleRate(AudioObjectID device, Float64 rate);
// The present nominal rate; nothing for an unknown device.
COREAUDIO_STANDIN_EXPORT std::optional<Float64> nominalSampleRate(AudioObjectID device);

// The listeners registered on the object and not yet removed.
COREAUDIO_STANDIN_EXPORT std::size_t listenerCount(AudioObjectID object);
// How many removals of a listener are waiting for a call of it to return.
COREAUDIO_STANDIN_EXPORT std::size_t removalsWaiting();

enum class AudioFunction {
    getPropertyDataSize,
    getPropertyData,
    setPropertyData,
    addPropertyListener,
    removePropertyListener,
};

// After `after` further calls of function that behave normally, the next
// `times` fail with status and do nothing else. With a selector, only calls
// about that property count.
COREAUDIO_STANDIN_EXPORT void injectFailure(
        AudioFunction function, OSStatus status, int times = 1, int after = 0,
        std::optional<AudioObjectPropertySelector> selector = std::nullopt);
COREAUDIO_STANDIN_EXPORT void clearInjectedFailures();
// How often function has been called in this process, failed calls included.
COREAUDIO_STANDIN_EXPORT unsigned callCount(AudioFunction function);

// Whether the caller is the stand-in's notification thread.
COREAUDIO_STANDIN_EXPORT bool isNotificationThread();
// Blocks until the notification thread has delivered every notification
// posted so far, including those posted meanwhile. Not on that thread.
COREAUDIO_STANDIN_EXPORT void waitUntilIdle();

// Removes every device the control side added, forgets injected failures and
// waits until idle. Listeners of the code under test on the system object stay.
COREAUDIO_STANDIN_EXPORT void reset();

}  // namespace standin::coreaudio
