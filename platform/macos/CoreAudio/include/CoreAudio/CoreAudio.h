#pragma once

// The part of CoreAudio's hardware interface that the system calls: the system
// object's device list, each device's UID and nominal sample rate, and
// listeners to property changes. Our own stand-in; only the subset in use
// exists. Devices are made by the control side (standin/CoreAudioControl.h).
// Listeners are called on the stand-in's one notification thread, never on
// the caller's.

#include <CoreFoundation/CoreFoundation.h>
#include <MacTypes.h>

#ifdef __cplusplus
extern "C" {
#endif

#define COREAUDIO_STANDIN_EXPORT __attribute__((visibility("default")))

// The platform writes these four-character codes as multi-character constants.
#define COREAUDIO_STANDIN_CODE(a, b, c, d) \
    (((UInt32)(a) << 24) | ((UInt32)(b) << 16) | ((UInt32)(c) << 8) | (UInt32)(d))

typedef double Float64;
typedef UInt32 AudioObjectID;
typedef UInt32 AudioObjectPropertySelector;
typedef UInt32 AudioObjectPropertyScope;
typedef UInt32 AudioObjectPropertyElement;

typedef struct AudioObjectPropertyAddress {
    AudioObjectPropertySelector mSelector;
    AudioObjectPropertyScope mScope;
    AudioObjectPropertyElement mElement;
} AudioObjectPropertyAddress;

typedef struct AudioValueRange {
    Float64 mMinimum;
    Float64 mMaximum;
} AudioValueRange;

enum {
    kAudioObjectUnknown = 0,
    kAudioObjectSystemObject = 1,
};

enum {
    kAudioObjectPropertyScopeGlobal = COREAUDIO_STANDIN_CODE('g', 'l', 'o', 'b'),
    kAudioObjectPropertyElementMain = 0,
};

enum {
    // Of the system object: the devices present, as AudioObjectIDs.
    kAudioHardwarePropertyDevices = COREAUDIO_STANDIN_CODE('d', 'e', 'v', '#'),
    // Of a device: its UID, a CFStringRef the caller releases.
    kAudioDevicePropertyDeviceUID = COREAUDIO_STANDIN_CODE('u', 'i', 'd', ' '),
    // Of a device: its nominal sample rate, a Float64.
    kAudioDevicePropertyNominalSampleRate = COREAUDIO_STANDIN_CODE('n', 's', 'r', 't'),
    // Of a device: the nominal sample rates it allows, as AudioValueRanges.
    kAudioDevicePropertyAvailableNominalSampleRates = COREAUDIO_STANDIN_CODE('n', 's', 'r', '#'),
};

enum {
    kAudioHardwareNoError = 0,
    kAudioHardwareNotRunningError = COREAUDIO_STANDIN_CODE('s', 't', 'o', 'p'),
    kAudioHardwareUnspecifiedError = COREAUDIO_STANDIN_CODE('w', 'h', 'a', 't'),
    // The object does not have the property (at that scope and element).
    kAudioHardwareUnknownPropertyError = COREAUDIO_STANDIN_CODE('w', 'h', 'o', '?'),
    // The data's size is not the property's.
    kAudioHardwareBadPropertySizeError = COREAUDIO_STANDIN_CODE('!', 's', 'i', 'z'),
    // Not allowed: setting a property that cannot be set, or removing a listener that is not there.
    kAudioHardwareIllegalOperationError = COREAUDIO_STANDIN_CODE('n', 'o', 'p', 'e'),
    // No such object (it may have gone away).
    kAudioHardwareBadObjectError = COREAUDIO_STANDIN_CODE('!', 'o', 'b', 'j'),
    kAudioHardwareBadDeviceError = COREAUDIO_STANDIN_CODE('!', 'd', 'e', 'v'),
    kAudioHardwareUnsupportedOperationError = COREAUDIO_STANDIN_CODE('u', 'n', 'o', 'p'),
    // A sample rate the device does not allow.
    kAudioDeviceUnsupportedFormatError = COREAUDIO_STANDIN_CODE('!', 'd', 'a', 't'),
};

// Called on the notification thread with the object and the addresses of its
// properties that changed; the answer is not looked at.
typedef OSStatus (*AudioObjectPropertyListenerProc)(AudioObjectID inObjectID, UInt32 inNumberAddresses,
                                                    const AudioObjectPropertyAddress* inAddresses,
                                                    void* inClientData);

// No property of the stand-in takes a qualifier; those given are not looked at.
COREAUDIO_STANDIN_EXPORT OSStatus AudioObjectGetPropertyDataSize(AudioObjectID inObjectID,
                                                                 const AudioObjectPropertyAddress* inAddress,
                                                                 UInt32 inQualifierDataSize,
                                                                 const void* inQualifierData,
                                                                 UInt32* outDataSize);
// Writes at most *ioDataSize bytes (a list is cut to whole items) and sets
// *ioDataSize to what was written.
COREAUDIO_STANDIN_EXPORT OSStatus AudioObjectGetPropertyData(AudioObjectID inObjectID,
                                                             const AudioObjectPropertyAddress* inAddress,
                                                             UInt32 inQualifierDataSize,
                                                             const void* inQualifierData, UInt32* ioDataSize,
                                                             void* outData);
// Only a device's nominal sample rate can be set, to a rate it allows; when it
// changes, its listeners are called.
COREAUDIO_STANDIN_EXPORT OSStatus AudioObjectSetPropertyData(AudioObjectID inObjectID,
                                                             const AudioObjectPropertyAddress* inAddress,
                                                             UInt32 inQualifierDataSize,
                                                             const void* inQualifierData, UInt32 inDataSize,
                                                             const void* inData);
COREAUDIO_STANDIN_EXPORT OSStatus AudioObjectAddPropertyListener(AudioObjectID inObjectID,
                                                                 const AudioObjectPropertyAddress* inAddress,
                                                                 AudioObjectPropertyListenerProc inListener,
                                                                 void* inClientData);
// Removes one registration of the procedure and client data. Unless called on
// the notification thread, waits until a call of it that is in progress has
// returned; none starts afterwards.
COREAUDIO_STANDIN_EXPORT OSStatus
AudioObjectRemovePropertyListener(AudioObjectID inObjectID, const AudioObjectPropertyAddress* inAddress,
                                  AudioObjectPropertyListenerProc inListener, void* inClientData);

#ifdef __cplusplus
}
#endif
