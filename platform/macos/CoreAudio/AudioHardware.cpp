// The C interface: argument checks, injected failures, then the system object.

#include <CoreAudio/CoreAudio.h>

#include <optional>

#include "AudioSystem.h"
#include "StandInState.h"

using standin::coreaudio::AudioFunction;
using standin::coreaudio::AudioSystem;

namespace {

std::optional<OSStatus> intercept(AudioFunction function, const AudioObjectPropertyAddress* address) {
    return standin::coreaudio::services().failures().intercept(
            static_cast<int>(function),
            address != nullptr ? std::optional(address->mSelector) : std::nullopt);
}

// The system's calls are where the devices that drivers bring are first needed.
AudioSystem& audioSystem() {
    standin::coreaudio::services().loadDeviceDriversOnce();
    return AudioSystem::get();
}

}  // namespace

OSStatus AudioObjectGetPropertyDataSize(AudioObjectID inObjectID, const AudioObjectPropertyAddress* inAddress,
                                        UInt32, const void*, UInt32* outDataSize) {
    if (std::optional<OSStatus> injected = intercept(AudioFunction::getPropertyDataSize, inAddress)) {
        return *injected;
    }
    if (inAddress == nullptr || outDataSize == nullptr) {
        return paramErr;
    }
    return audioSystem().dataSize(inObjectID, *inAddress, outDataSize);
}

OSStatus AudioObjectGetPropertyData(AudioObjectID inObjectID, const AudioObjectPropertyAddress* inAddress,
                                    UInt32, const void*, UInt32* ioDataSize, void* outData) {
    if (std::optional<OSStatus> injected = intercept(AudioFunction::getPropertyData, inAddress)) {
        return *injected;
    }
    // Room for nothing needs no buffer (an empty list, for instance).
    if (inAddress == nullptr || ioDataSize == nullptr || (outData == nullptr && *ioDataSize > 0)) {
        return paramErr;
    }
    return audioSystem().read(inObjectID, *inAddress, ioDataSize, outData);
}

OSStatus AudioObjectSetPropertyData(AudioObjectID inObjectID, const AudioObjectPropertyAddress* inAddress,
                                    UInt32, const void*, UInt32 inDataSize, const void* inData) {
    if (std::optional<OSStatus> injected = intercept(AudioFunction::setPropertyData, inAddress)) {
        return *injected;
    }
    if (inAddress == nullptr || inData == nullptr) {
        return paramErr;
    }
    return audioSystem().write(inObjectID, *inAddress, inDataSize, inData);
}

OSStatus AudioObjectAddPropertyListener(AudioObjectID inObjectID, const AudioObjectPropertyAddress* inAddress,
                                        AudioObjectPropertyListenerProc inListener, void* inClientData) {
    if (std::optional<OSStatus> injected = intercept(AudioFunction::addPropertyListener, inAddress)) {
        return *injected;
    }
    if (inAddress == nullptr || inListener == nullptr) {
        return paramErr;
    }
    return audioSystem().addListener(inObjectID, *inAddress, inListener, inClientData);
}

OSStatus AudioObjectRemovePropertyListener(AudioObjectID inObjectID,
                                           const AudioObjectPropertyAddress* inAddress,
                                           AudioObjectPropertyListenerProc inListener, void* inClientData) {
    if (std::optional<OSStatus> injected = intercept(AudioFunction::removePropertyListener, inAddress)) {
        return *injected;
    }
    if (inAddress == nullptr || inListener == nullptr) {
        return paramErr;
    }
    return audioSystem().removeListener(inObjectID, *inAddress, inListener, inClientData);
}
