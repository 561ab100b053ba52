#include "standin/CoreAudioControl.h"

#include <utility>

#include "AudioSystem.h"
#include "NotificationThread.h"
#include "StandInState.h"

namespace standin::coreaudio {

StandInServices& services() {
    static auto* services = new StandInServices("HARLIX_COREAUDIO_DRIVERS", "CoreAudio");
    return *services;
}

AudioObjectID addDevice(Device device) {
    return AudioSystem::get().addDevice(std::move(device));
}

void removeDevice(AudioObjectID device) {
    AudioSystem::get().removeDevice(device);
}

void changeNominalSampleRate(AudioObjectID device, Float64 rate) {
    AudioSystem::get().changeRate(device, rate);
}

std::optional<Float64> nominalSampleRate(AudioObjectID device) {
    return AudioSystem::get().rate(device);
}

std::size_t listenerCount(AudioObjectID object) {
    return AudioSystem::get().listenerCount(object);
}

std::size_t removalsWaiting() {
    return AudioSystem::get().removalsWaiting();
}

void injectFailure(AudioFunction function, OSStatus status, int times, int after,
                   std::optional<AudioObjectPropertySelector> selector) {
    services().failures().inject(static_cast<int>(function), selector, status, times, after);
}

void clearInjectedFailures() {
    services().failures().clear();
}

unsigned callCount(AudioFunction function) {
    return services().failures().calls(static_cast<int>(function));
}

bool isNotificationThread() {
    return NotificationThread::get().isCurrent();
}

void waitUntilIdle() {
    NotificationThread::get().waitUntilIdle();
}

void reset() {
    clearInjectedFailures();
    for (AudioObjectID device : AudioSystem::get().devices()) {
        removeDevice(device);
    }
    waitUntilIdle();
}

}  // namespace standin::coreaudio
