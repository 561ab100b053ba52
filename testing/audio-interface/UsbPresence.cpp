#include "UsbPresence.h"

#include "standin/CoreAudioControl.h"
#include "standin/IOKitControl.h"

namespace harlix::testing {

namespace iokit = standin::iokit;

UsbPresence::UsbPresence(const UsbPresenceConfig& config) {
    mUsbDevice = iokit::addEntry({.className = "IOUSBHostDevice",
                                  .superclasses = {"IOUSBDevice", "IOService"},
                                  .properties = {{"USB Product Name", "Tavro"}}});
    const std::uint64_t hidInterface = iokit::addEntry(
            {.className = "IOUSBHostInterface", .superclasses = {"IOService"}, .parent = mUsbDevice});
    mHidService = iokit::addEntry({.className = "IOUSBHostHIDDevice",
                                   .superclasses = {"IOHIDDevice", "IOService"},
                                   .parent = hidInterface,
                                   .id = config.hidServiceId});
    const std::uint64_t audioInterface = iokit::addEntry(
            {.className = "IOUSBHostInterface", .superclasses = {"IOService"}, .parent = mUsbDevice});
    const std::uint64_t audioDevice = iokit::addEntry({.className = "AppleUSBAudioDevice",
                                                       .superclasses = {"IOAudioDevice", "IOService"},
                                                       .parent = audioInterface});
    mAudioEngine = iokit::addEntry({.className = "AppleUSBAudioEngine",
                                    .superclasses = {"IOAudioEngine", "IOService"},
                                    .parent = audioDevice,
                                    .properties = {{"IOAudioEngineGlobalUniqueID", config.audioDeviceUid}}});
    mAudioDevice = standin::coreaudio::addDevice(
            {.uid = config.audioDeviceUid, .nominalSampleRate = config.sampleRate});
}

UsbPresence::~UsbPresence() {
    standin::coreaudio::removeDevice(mAudioDevice);
    iokit::removeEntry(mUsbDevice);
}

}  // namespace harlix::testing
