#include "AudioSystem.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "NotificationThread.h"

namespace standin::coreaudio {

namespace {

bool operator==(const AudioObjectPropertyAddress& a, const AudioObjectPropertyAddress& b) {
    return a.mSelector == b.mSelector && a.mScope == b.mScope && a.mElement == b.mElement;
}

bool isGlobalMain(const AudioObjectPropertyAddress& address) {
    return address.mScope == kAudioObjectPropertyScopeGlobal &&
           address.mElement == kAudioObjectPropertyElementMain;
}

// Copies as many whole items as fit into size bytes, and says how many bytes that was.
template <class Item>
OSStatus copyItems(const Item* items, std::size_t count, UInt32* size, void* data) {
    const std::size_t copied = std::min<std::size_t>(count, *size / sizeof(Item));
    if (copied > 0) {
        std::memcpy(data, items, copied * sizeof(Item));
    }
    *size = static_cast<UInt32>(copied * sizeof(Item));
    return kAudioHardwareNoError;
}

template <class Value>
OSStatus copyValue(const Value& value, UInt32* size, void* data) {
    if (*size < sizeof(Value)) {
        return kAudioHardwareBadPropertySizeError;
    }
    std::memcpy(data, &value, sizeof(Value));
    *size = sizeof(Value);
    return kAudioHardwareNoError;
}

bool allows(const Device& device, Float64 rate) {
    return std::any_of(device.allowedSampleRates.begin(), device.allowedSampleRates.end(),
                       [rate](const AudioValueRange& range) {
                           return rate >= range.mMinimum && rate <= range.mMaximum;
                       });
}

}  // namespace

AudioSystem& AudioSystem::get() {
    static auto* system = new AudioSystem();
    return *system;
}

AudioObjectID AudioSystem::addDevice(Device device) {
    std::lock_guard<std::mutex> hold(mLock);
    const AudioObjectID id = mNextDevice++;
    mDevices.emplace(id, std::move(device));
    mOrder.push_back(id);
    return id;
}

void AudioSystem::removeDevice(AudioObjectID device) {
    std::unique_lock<std::mutex> hold(mLock);
    if (mDevices.erase(device) == 0) {
        return;
    }
    std::erase(mOrder, device);
    // Dropping may wait and let the list change: look again each time.
    for (;;) {
        auto listener = std::find_if(mListeners.begin(), mListeners.end(), [device](const Listener& l) {
            return l.object == device && !l.removing;
        });
        if (listener == mListeners.end()) {
            return;
        }
        dropLocked(hold, listener);
    }
}

std::vector<AudioObjectID> AudioSystem::devices() {
    std::lock_guard<std::mutex> hold(mLock);
    return mOrder;
}

bool AudioSystem::isKnown(AudioObjectID object) const {
    return object == kAudioObjectSystemObject || mDevices.contains(object);
}

OSStatus AudioSystem::checkLocked(AudioObjectID object, const AudioObjectPropertyAddress& address) const {
    if (!isKnown(object)) {
        return kAudioHardwareBadObjectError;
    }
    const AudioObjectPropertySelector selector = address.mSelector;
    const bool has = object == kAudioObjectSystemObject
                             ? selector == kAudioHardwarePropertyDevices
                             : selector == kAudioDevicePropertyDeviceUID ||
                                       selector == kAudioDevicePropertyNominalSampleRate ||
                                       selector == kAudioDevicePropertyAvailableNominalSampleRates;
    return has && isGlobalMain(address) ? kAudioHardwareNoError : kAudioHardwareUnknownPropertyError;
}

OSStatus AudioSystem::dataSize(AudioObjectID object, const AudioObjectPropertyAddress& address,
                               UInt32* size) {
    std::lock_guard<std::mutex> hold(mLock);
    if (const OSStatus status = checkLocked(object, address); status != kAudioHardwareNoError) {
        return status;
    }
    switch (address.mSelector) {
        case kAudioHardwarePropertyDevices:
            *size = static_cast<UInt32>(mOrder.size() * sizeof(AudioObjectID));
            break;
        case kAudioDevicePropertyDeviceUID:
            *size = sizeof(CFStringRef);
            break;
        case kAudioDevicePropertyNominalSampleRate:
            *size = sizeof(Float64);
            break;
        default:
            *size = static_cast<UInt32>(mDevices.at(object).allowedSampleRates.size() *
                                        sizeof(AudioValueRange));
    }
    return kAudioHardwareNoError;
}

OSStatus AudioSystem::read(AudioObjectID object, const AudioObjectPropertyAddress& address, UInt32* size,
                           void* data) {
    std::lock_guard<std::mutex> hold(mLock);
    if (const OSStatus status = checkLocked(object, address); status != kAudioHardwareNoError) {
        return status;
    }
    if (object == kAudioObjectSystemObject) {
        return copyItems(mOrder.data(), mOrder.size(), size, data);
    }
    const Device& device = mDevices.at(object);
    switch (address.mSelector) {
        case kAudioDevicePropertyDeviceUID: {
            if (*size < sizeof(CFStringRef)) {
                return kAudioHardwareBadPropertySizeError;
            }
            CFStringRef uid =
                    CFStringCreateWithCString(kCFAllocatorDefault, device.uid.c_str(), kCFStringEncodingUTF8);
            return uid != nullptr ? copyValue(uid, size, data) : kAudioHardwareUnspecifiedError;
        }
        case kAudioDevicePropertyNominalSampleRate:
            return copyValue(device.nominalSampleRate, size, data);
        default:
            return copyItems(device.allowedSampleRates.data(), device.allowedSampleRates.size(), size, data);
    }
}

// Of all properties only a device's nominal rate can be set.
OSStatus AudioSystem::write(AudioObjectID object, const AudioObjectPropertyAddress& address, UInt32 size,
                            const void* data) {
    std::lock_guard<std::mutex> hold(mLock);
    if (const OSStatus status = checkLocked(object, address); status != kAudioHardwareNoError) {
        return status;
    }
    if (address.mSelector != kAudioDevicePropertyNominalSampleRate) {
        return kAudioHardwareIllegalOperationError;
    }
    if (size != sizeof(Float64)) {
        return kAudioHardwareBadPropertySizeError;
    }
    Float64 rate = 0;
    std::memcpy(&rate, data, sizeof rate);
    if (!allows(mDevices.at(object), rate)) {
        return kAudioDeviceUnsupportedFormatError;
    }
    changeRateLocked(object, rate);
    return kAudioHardwareNoError;
}

void AudioSystem::changeRate(AudioObjectID device, Float64 rate) {
    std::lock_guard<std::mutex> hold(mLock);
    if (mDevices.contains(device)) {
        changeRateLocked(device, rate);
    }
}

void AudioSystem::changeRateLocked(AudioObjectID device, Float64 rate) {
    Float64& present = mDevices.at(device).nominalSampleRate;
    if (present != rate) {
        present = rate;
        notifyLocked(device, {kAudioDevicePropertyNominalSampleRate, kAudioObjectPropertyScopeGlobal,
                              kAudioObjectPropertyElementMain});
    }
}

std::optional<Float64> AudioSystem::rate(AudioObjectID device) {
    std::lock_guard<std::mutex> hold(mLock);
    auto found = mDevices.find(device);
    return found != mDevices.end() ? std::optional(found->second.nominalSampleRate) : std::nullopt;
}

void AudioSystem::notifyLocked(AudioObjectID object, AudioObjectPropertyAddress address) {
    NotificationThread::get().post([this, object, address] { deliver(object, address); });
}

// The listeners are those registered when the notification is delivered, not
// when it was posted: one removed meanwhile is not called.
void AudioSystem::deliver(AudioObjectID object, AudioObjectPropertyAddress address) {
    std::unique_lock<std::mutex> hold(mLock);
    for (auto listener = mListeners.begin(); listener != mListeners.end();) {
        if (listener->removing || listener->object != object || !(listener->address == address)) {
            ++listener;
            continue;
        }
        ++listener->callsInProgress;
        hold.unlock();
        listener->proc(object, 1, &address, listener->clientData);
        hold.lock();
        --listener->callsInProgress;
        mCallReturned.notify_all();
        // Removed by its own call: nobody waited for it, so it goes here.
        listener = listener->removing && listener->callsInProgress == 0 && !listener->awaited
                           ? mListeners.erase(listener)
                           : std::next(listener);
    }
}

void AudioSystem::dropLocked(std::unique_lock<std::mutex>& hold, std::list<Listener>::iterator listener) {
    listener->removing = true;
    if (listener->callsInProgress == 0) {
        mListeners.erase(listener);
        return;
    }
    // On the notification thread the call in progress is the caller's own:
    // the delivery erases the listener once it returns.
    if (NotificationThread::get().isCurrent()) {
        return;
    }
    listener->awaited = true;
    ++mRemovalsWaiting;
    mCallReturned.wait(hold, [&listener] { return listener->callsInProgress == 0; });
    --mRemovalsWaiting;
    mListeners.erase(listener);
}

OSStatus AudioSystem::addListener(AudioObjectID object, const AudioObjectPropertyAddress& address,
                                  AudioObjectPropertyListenerProc proc, void* clientData) {
    std::lock_guard<std::mutex> hold(mLock);
    if (!isKnown(object)) {
        return kAudioHardwareBadObjectError;
    }
    mListeners.push_back(Listener{object, address, proc, clientData});
    return kAudioHardwareNoError;
}

OSStatus AudioSystem::removeListener(AudioObjectID object, const AudioObjectPropertyAddress& address,
                                     AudioObjectPropertyListenerProc proc, void* clientData) {
    std::unique_lock<std::mutex> hold(mLock);
    if (!isKnown(object)) {
        return kAudioHardwareBadObjectError;
    }
    auto found = std::find_if(mListeners.begin(), mListeners.end(), [&](const Listener& listener) {
        return !listener.removing && listener.object == object && listener.address == address &&
               listener.proc == proc && listener.clientData == clientData;
    });
    if (found == mListeners.end()) {
        return kAudioHardwareIllegalOperationError;
    }
    dropLocked(hold, found);
    return kAudioHardwareNoError;
}

std::size_t AudioSystem::listenerCount(AudioObjectID object) {
    std::lock_guard<std::mutex> hold(mLock);
    return static_cast<std::size_t>(
            std::count_if(mListeners.begin(), mListeners.end(),
                          [object](const Listener& l) { return !l.removing && l.object == object; }));
}

std::size_t AudioSystem::removalsWaiting() {
    std::lock_guard<std::mutex> hold(mLock);
    return mRemovalsWaiting;
}

}  // namespace standin::coreaudio
