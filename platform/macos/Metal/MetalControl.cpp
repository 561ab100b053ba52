#include <atomic>

#include "FailureInjection.h"
#include "LiveObjects.h"
#include "standin/MetalControl.h"

namespace standin::metal {

namespace {

std::atomic<std::size_t> liveObjects{0};
std::atomic<bool> deviceMissing{false};
std::atomic<int> drawablesToFail{0};

}  // namespace

void objectMade() {
    liveObjects.fetch_add(1);
}

void objectFreed() {
    liveObjects.fetch_sub(1);
}

bool noDeviceAvailable() {
    return deviceMissing.load();
}

bool takeDrawableFailure() {
    int times = drawablesToFail.load();
    while (times > 0) {
        if (drawablesToFail.compare_exchange_weak(times, times - 1)) {
            return true;
        }
    }
    return false;
}

std::size_t liveObjectCount() {
    return liveObjects.load();
}

void setNoDeviceAvailable(bool noDevice) {
    deviceMissing.store(noDevice);
}

void failNextDrawables(int times) {
    drawablesToFail.store(times);
}

void clearInjectedFailures() {
    deviceMissing.store(false);
    drawablesToFail.store(0);
}

}  // namespace standin::metal
