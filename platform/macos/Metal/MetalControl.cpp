#include <atomic>

#include "FailureInjection.h"
#include "standin/MetalControl.h"

namespace standin::metal {

namespace {

std::atomic<bool> deviceMissing{false};
std::atomic<int> drawablesToFail{0};

}  // namespace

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
