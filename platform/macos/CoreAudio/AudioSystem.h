#pragma once

#include <CoreAudio/CoreAudio.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <vector>

#include "standin/CoreAudioControl.h"

namespace standin::coreaudio {

// The system object, its devices in the order they appeared, and the
// listeners registered on any of them. One lock guards it all; listeners are
// called on the notification thread without it.
class AudioSystem {
public:
    // Made on first use and never destroyed, like the notification thread it uses.
    static AudioSystem& get();

    AudioObjectID addDevice(Device device);
    void removeDevice(AudioObjectID device);
    std::vector<AudioObjectID> devices();

    OSStatus dataSize(AudioObjectID object, const AudioObjectPropertyAddress& address, UInt32* size);
    OSStatus read(AudioObjectID object, const AudioObjectPropertyAddress& address, UInt32* size, void* data);
    OSStatus write(AudioObjectID object, const AudioObjectPropertyAddress& address, UInt32 size,
                   const void* data);
    void changeRate(AudioObjectID device, Float64 rate);
    std::optional<Float64> rate(AudioObjectID device);

    OSStatus addListener(AudioObjectID object, const AudioObjectPropertyAddress& address,
                         AudioObjectPropertyListenerProc proc, void* clientData);
    OSStatus removeListener(AudioObjectID object, const AudioObjectPropertyAddress& address,
                            AudioObjectPropertyListenerProc proc, void* clientData);
    std::size_t listenerCount(AudioObjectID object);
    std::size_t removalsWaiting();

private:
    struct Listener {
        AudioObjectID object;
        AudioObjectPropertyAddress address;
        AudioObjectPropertyListenerProc proc;
        void* clientData;
        bool removing = false;
        // A removal off the notification thread waits for its call and erases it.
        bool awaited = false;
        int callsInProgress = 0;
    };

    AudioSystem() = default;
    bool isKnown(AudioObjectID object) const;
    // Whether the object has the property: kAudioHardwareNoError, else the error to answer.
    OSStatus checkLocked(AudioObjectID object, const AudioObjectPropertyAddress& address) const;
    void changeRateLocked(AudioObjectID device, Float64 rate);
    void notifyLocked(AudioObjectID object, AudioObjectPropertyAddress address);
    void deliver(AudioObjectID object, AudioObjectPropertyAddress address);
    // Takes the listener out: at once when no call of it is in progress, else
    // once the call has returned (waiting for it unless this is the
    // notification thread, whose call it is).
    void dropLocked(std::unique_lock<std::mutex>& hold, std::list<Listener>::iterator listener);

    std::mutex mLock;
    std::condition_variable mCallReturned;
    std::map<AudioObjectID, Device> mDevices;
    std::vector<AudioObjectID> mOrder;
    std::list<Listener> mListeners;
    std::size_t mRemovalsWaiting = 0;
    AudioObjectID mNextDevice = 0x40;
};

}  // namespace standin::coreaudio
