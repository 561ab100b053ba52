// The audio-interface driver on macOS: finds the interface's CoreAudio device
// through IOKit, reports its nominal sample rate to Java, sets it on request
// and reports every change. All device work runs on one worker thread per
// driver, fed by a command queue; changes arrive on CoreAudio's thread.

#include <CoreAudio/CoreAudio.h>
#include <IOKit/IOKitLib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>
#include <vector>

#include "base/core/Log.h"
#include "base/core/StringBuilder.h"
#include "tools/audio-interface-control-panel/app/AudioInterfaceDriverImpl.h"
#include "tools/audio-interface-control-panel/app/AudioInterfaceDriverSeams.h"
#include "tools/audio-interface-control-panel/app/DeviceIdentifier.h"
#include "tools/audio-interface-control-panel/app/UnjoinedWorkers.h"
#include "tools/audio-interface-control-panel/app/osx/PlatformObjects.h"
#include "tools/audio-interface-control-panel/app/osx/UsbParent.h"

using base::core::String;
using base::core::StringBuilder;

namespace {

constexpr int DISCOVERY_ATTEMPTS = 10;
constexpr std::chrono::milliseconds RETRY_PAUSE{200};

constexpr AudioObjectPropertyAddress SAMPLE_RATE_ADDRESS{kAudioDevicePropertyNominalSampleRate,
                                                         kAudioObjectPropertyScopeGlobal,
                                                         kAudioObjectPropertyElementMain};
constexpr AudioObjectPropertyAddress DEVICES_ADDRESS{
        kAudioHardwarePropertyDevices, kAudioObjectPropertyScopeGlobal, kAudioObjectPropertyElementMain};
constexpr AudioObjectPropertyAddress DEVICE_UID_ADDRESS{
        kAudioDevicePropertyDeviceUID, kAudioObjectPropertyScopeGlobal, kAudioObjectPropertyElementMain};

void logDebug(const String& message) {
    base::core::log(String(), base::core::LOG_DEBUG, message);
}

template <class Value>
String withValue(const char* text, Value value) {
    StringBuilder line(text);
    line + value;
    return line;
}

// The sample rate of the device, or 0.0 when it cannot be read.
double getSampleRate(AudioObjectID device) {
    Float64 rate = 0.0;
    UInt32 size = sizeof rate;
    const OSStatus status =
            AudioObjectGetPropertyData(device, &SAMPLE_RATE_ADDRESS, 0, nullptr, &size, &rate);
    if (status != noErr) {
        base::core::logError(withValue("Error getting sample rate: ", status));
        return 0.0;
    }
    return rate;
}

// The devices CoreAudio lists; nothing when the list cannot be read.
std::optional<std::vector<AudioObjectID>> audioDevices() {
    UInt32 size = 0;
    OSStatus status =
            AudioObjectGetPropertyDataSize(kAudioObjectSystemObject, &DEVICES_ADDRESS, 0, nullptr, &size);
    if (status != noErr) {
        base::core::logError(withValue("Error getting size of audio devices list: ", status));
        return std::nullopt;
    }
    std::vector<AudioObjectID> devices(size / sizeof(AudioObjectID));
    status = AudioObjectGetPropertyData(kAudioObjectSystemObject, &DEVICES_ADDRESS, 0, nullptr, &size,
                                        devices.data());
    if (status != noErr) {
        base::core::logError(withValue("Error getting audio devices list: ", status));
        return std::nullopt;
    }
    devices.resize(size / sizeof(AudioObjectID));
    return devices;
}

// The device's UID; nothing when it cannot be read or is empty.
std::optional<CFStringOwner> uidOf(AudioObjectID device) {
    CFStringRef uid = nullptr;
    UInt32 size = sizeof uid;
    const OSStatus status = AudioObjectGetPropertyData(device, &DEVICE_UID_ADDRESS, 0, nullptr, &size, &uid);
    if (status != noErr || uid == nullptr) {
        return std::nullopt;
    }
    std::optional<CFStringOwner> owned(std::in_place, uid);
    if (CFStringGetLength(uid) == 0) {
        return std::nullopt;
    }
    return owned;
}

// The first audio engine in the registry whose global unique ID is the UID.
IOObjectOwner findAudioEngine(CFStringRef uid) {
    io_iterator_t iterator = 0;
    if (IOServiceGetMatchingServices(kIOMainPortDefault, IOServiceMatching("IOAudioEngine"), &iterator) !=
        KERN_SUCCESS) {
        return IOObjectOwner();
    }
    const IOObjectOwner engines(iterator);
    while (io_object_t next = IOIteratorNext(iterator)) {
        IOObjectOwner engine(next);
        const CFTypeOwner engineUid(IORegistryEntryCreateCFProperty(
                engine.get(), CFSTR("IOAudioEngineGlobalUniqueID"), kCFAllocatorDefault, 0));
        if (engineUid.get() != nullptr && CFEqual(engineUid.get(), uid)) {
            return engine;
        }
    }
    return IOObjectOwner();
}

// Whether the CoreAudio device is the one whose engine hangs below the USB device.
bool belongsTo(AudioObjectID device, io_registry_entry_t usbDevice) {
    const std::optional<CFStringOwner> uid = uidOf(device);
    if (!uid) {
        base::core::logError(withValue("Error getting registry service ID for device ", device));
        return false;
    }
    StringBuilder checking("Checking audio device ");
    checking.append(uid->get());
    logDebug(checking);
    logDebug("Looking for IOKit service");
    const IOObjectOwner engine = findAudioEngine(uid->get());
    if (!engine) {
        logDebug("Could not get IOKit service for audio device");
        return false;
    }
    logDebug("Looking for parent USB device");
    const IOObjectOwner engineUsbDevice(findParentUsbDeviceRegistryEntry(engine.get()));
    if (!engineUsbDevice) {
        logDebug("Could not find parent USB device");
        return false;
    }
    logDebug("Testing if this is the USB device we are looking for");
    return IOObjectIsEqualTo(engineUsbDevice.get(), usbDevice);
}

// One search for the interface's audio device: 0 when no CoreAudio device is
// the interface's; nothing when the interface's USB device itself was not
// found, which ends the attempt at once.
std::optional<AudioObjectID> searchAudioDevice(std::uint64_t registryEntryId) {
    logDebug(withValue("Looking for HID device ", registryEntryId));
    const IOObjectOwner hidService(
            IOServiceGetMatchingService(kIOMainPortDefault, IORegistryEntryIDMatching(registryEntryId)));
    if (!hidService) {
        base::core::logError("Could not find HID device");
        return std::nullopt;
    }
    logDebug("Looking for corresponding USB device");
    const IOObjectOwner usbDevice(findParentUsbDeviceRegistryEntry(hidService.get()));
    if (!usbDevice) {
        base::core::logError("Could not find USB device");
        return std::nullopt;
    }
    logDebug("Looking for audio device");
    const std::optional<std::vector<AudioObjectID>> devices = audioDevices();
    if (devices) {
        for (AudioObjectID device : *devices) {
            if (belongsTo(device, usbDevice.get())) {
                return device;
            }
        }
    }
    return AudioObjectID{0};
}

struct StopCommand {};
struct SetSampleRateCommand {
    double hz;
};
using Command = std::variant<StopCommand, SetSampleRateCommand>;

class MacAudioInterfaceDriverImpl final : public AudioInterfaceDriverImpl {
public:
    MacAudioInterfaceDriverImpl(JNIEnv* env, jobject javaDriver, const String& deviceIdentifier)
        : AudioInterfaceDriverImpl(env, javaDriver), mDeviceIdentifier(deviceIdentifier) {
        mWorker = std::thread([this] { run(); });
    }

    // From the worker's report or the listener's, the worker cannot be waited
    // for: the one runs on it, the other holds up its removal of the listener.
    void stopAndDelete() override {
        if (isReportingOnThisThread()) {
            {
                std::lock_guard<std::mutex> hold(mLock);
                mDeleteWhenStopped = true;
            }
            unjoined_workers::workerLeft();
            enqueue(StopCommand{});
            return;
        }
        delete this;
    }

    void setSampleRate(double hz) override { enqueue(SetSampleRateCommand{hz}); }
    // CoreAudio offers neither setting.
    void setBufferSize(unsigned int) override {}
    void setNumberOfUsbIrps(unsigned int) override {}

private:
    // Waits for the worker, which removes the listener: CoreAudio lets that
    // removal return only once a call of the listener in progress is over, so
    // none can reach this object after it is gone. A listener that could not
    // be removed keeps its target, which no longer names this object. A
    // worker that deletes its driver itself has let go of its thread.
    ~MacAudioInterfaceDriverImpl() override {
        if (mWorker.joinable()) {
            enqueue(StopCommand{});
            mWorker.join();
        }
    }

    void enqueue(Command command) {
        {
            std::lock_guard<std::mutex> hold(mLock);
            mQueue.push_back(command);
            mSignal.notify_all();
        }
        audio_interface_driver_seams::commandQueued();
    }

    void run() {
        discover();
        std::unique_lock<std::mutex> hold(mLock);
        while (mRunning) {
            mSignal.wait(hold, [this] { return !mQueue.empty(); });
            runQueuedCommands();
        }
        const bool deleteWhenStopped = mDeleteWhenStopped;
        hold.unlock();
        const bool removed =
                mStoppedBeforeListening ||
                AudioObjectRemovePropertyListener(mDevice, &SAMPLE_RATE_ADDRESS, sampleRateChangeCallback,
                                                  mListenerTarget.get()) == noErr;
        if (!removed) {
            base::core::logError("Could not remove sample rate listener");
        }
        if (!removed && mListening) {
            std::lock_guard<std::mutex> cutOff(mListenerTarget->lock);
            mListenerTarget->driver = nullptr;
            // Left behind on purpose: CoreAudio may still call the listener with it.
            static_cast<void>(mListenerTarget.release());
        }
        if (deleteWhenStopped) {
            mWorker.detach();
            delete this;
            audio_interface_driver_seams::unjoinedWorkerEnding();
            unjoined_workers::workerEnded();
        }
    }

    void discover() {
        for (int attempt = 1; attempt <= DISCOVERY_ATTEMPTS; ++attempt) {
            {
                std::lock_guard<std::mutex> hold(mLock);
                runQueuedCommands();
                if (!mRunning) {
                    break;
                }
            }
            if (attempt > 1) {
                audio_interface_driver_seams::pauseBeforeRetry(RETRY_PAUSE);
            }
            const std::optional<AudioObjectID> found =
                    searchAudioDevice(registryEntryIdOf(mDeviceIdentifier));
            if (!found) {
                continue;
            }
            mDevice = *found;
            if (mDevice != 0) {
                startListening();
                return;
            }
            base::core::logError("Could not find audio device");
        }
        base::core::logError("Init failed");
    }

    // The worker is attached to Java only for its report: a thread attached
    // for good would hold up the end of the virtual machine while the driver
    // runs, since destroying it waits for every non-daemon thread.
    void startListening() {
        const double rate = getSampleRate(mDevice);
        if (rate > 0) {
            bool attachedNow = false;
            if (JNIEnv* env = obtainEnvironment(Attachment::temporary, attachedNow)) {
                notifySampleRateChange(env, rate);
            }
            if (attachedNow) {
                detachCurrentThread();
            }
        }
        // A stop from the report returned at once: a listener added now could
        // still report into Java before the worker removes it.
        if (stopQueued()) {
            mStoppedBeforeListening = true;
            return;
        }
        mListening = AudioObjectAddPropertyListener(mDevice, &SAMPLE_RATE_ADDRESS, sampleRateChangeCallback,
                                                    mListenerTarget.get()) == noErr;
        if (!mListening) {
            base::core::logError("Could not add sample rate listener");
        }
    }

    bool stopQueued() {
        std::lock_guard<std::mutex> hold(mLock);
        return std::any_of(mQueue.begin(), mQueue.end(), [](const Command& command) {
            return std::holds_alternative<StopCommand>(command);
        });
    }

    // With the lock held.
    void runQueuedCommands() {
        for (const Command& command : mQueue) {
            if (std::holds_alternative<StopCommand>(command)) {
                mRunning = false;
            } else {
                applySampleRate(std::get<SetSampleRateCommand>(command).hz);
            }
        }
        mQueue.clear();
    }

    // Before the device is known the rate goes to device 0, fails and is lost.
    void applySampleRate(double hz) {
        const Float64 rate = hz;
        const OSStatus status =
                AudioObjectSetPropertyData(mDevice, &SAMPLE_RATE_ADDRESS, 0, nullptr, sizeof rate, &rate);
        if (status != noErr) {
            base::core::logError(withValue("Could not set sample rate: ", status));
        }
    }

    // Called by CoreAudio on its notification thread, which stays attached to
    // the Java virtual machine once it has been.
    static OSStatus sampleRateChangeCallback(AudioObjectID device, UInt32, const AudioObjectPropertyAddress*,
                                             void* clientData) {
        auto* target = static_cast<ListenerTarget*>(clientData);
        std::lock_guard<std::mutex> hold(target->lock);
        const MacAudioInterfaceDriverImpl* driver = target->driver;
        if (driver == nullptr) {
            return noErr;
        }
        const double rate = getSampleRate(device);
        if (rate > 0) {
            bool attachedNow = false;
            if (JNIEnv* env = driver->obtainEnvironment(Attachment::daemon, attachedNow)) {
                driver->notifySampleRateChange(env, rate);
            }
        }
        return noErr;
    }

    std::thread mWorker;
    const String mDeviceIdentifier;
    std::mutex mLock;
    std::vector<Command> mQueue;
    std::condition_variable mSignal;
    bool mRunning = true;
    // Set when the driver was stopped from its own report.
    bool mDeleteWhenStopped = false;
    AudioObjectID mDevice = 0;
    // What the listener is registered with. When removing the listener
    // fails, CoreAudio may still call it: the target then stays behind with
    // no driver, and a call holding its lock never meets a driver being freed.
    struct ListenerTarget {
        explicit ListenerTarget(const MacAudioInterfaceDriverImpl* listening) : driver(listening) {}
        std::mutex lock;
        const MacAudioInterfaceDriverImpl* driver;
    };
    std::unique_ptr<ListenerTarget> mListenerTarget = std::make_unique<ListenerTarget>(this);
    // Only the worker touches it.
    bool mListening = false;
    // On the worker: the stop came before the listener was added, so there is none to remove.
    bool mStoppedBeforeListening = false;
};

}  // namespace

AudioInterfaceDriverImpl* createAudioInterfaceDriverImpl(JNIEnv* env, jobject javaDriver,
                                                         const String& deviceIdentifier) {
    return new MacAudioInterfaceDriverImpl(env, javaDriver, deviceIdentifier);
}
