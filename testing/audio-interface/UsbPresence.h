#pragma once

#include <CoreAudio/CoreAudio.h>

#include <cstdint>
#include <optional>
#include <string>

// How the simulated audio interface appears on USB to the computer: its
// entries in the I/O Registry (the USB device with its HID service and its
// audio engine below it) and its CoreAudio device, whose UID the engine names.

namespace harlix::testing {

struct UsbPresenceConfig {
    // The CoreAudio device's UID and the engine's global unique ID.
    std::string audioDeviceUid = "HarlixTavro:0001:1";
    Float64 sampleRate = 48000;
    // The registry ID of the HID service; the registry picks one when none is given.
    std::optional<std::uint64_t> hidServiceId{};
};

class UsbPresence {
public:
    explicit UsbPresence(const UsbPresenceConfig& config);
    // Takes the entries and the CoreAudio device away.
    ~UsbPresence();
    UsbPresence(const UsbPresence&) = delete;
    UsbPresence& operator=(const UsbPresence&) = delete;

    std::uint64_t usbDeviceId() const { return mUsbDevice; }
    std::uint64_t hidServiceId() const { return mHidService; }
    std::uint64_t audioEngineId() const { return mAudioEngine; }
    AudioObjectID audioDevice() const { return mAudioDevice; }

private:
    std::uint64_t mUsbDevice = 0;
    std::uint64_t mHidService = 0;
    std::uint64_t mAudioEngine = 0;
    AudioObjectID mAudioDevice = 0;
};

}  // namespace harlix::testing
