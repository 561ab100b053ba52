#include <Metal/MTLCaptureManager.h>

#include <mutex>
#include <utility>
#include <vector>

#include "standin/MetalControl.h"

namespace {

std::mutex capturesLock;
std::vector<const ns::MTLDevice*> captures;

}  // namespace

namespace ns {

MTLCaptureManager* MTLCaptureManager::sharedCaptureManager() {
    static MTLCaptureManager* const manager = new MTLCaptureManager();
    return manager;
}

void MTLCaptureManager::startCaptureWithDevice(MTLDevice* device) {
    std::lock_guard<std::mutex> guard(capturesLock);
    captures.push_back(device);
}

}  // namespace ns

namespace standin::metal {

std::vector<const ns::MTLDevice*> takeCapturedDevices() {
    std::lock_guard<std::mutex> guard(capturesLock);
    return std::exchange(captures, {});
}

}  // namespace standin::metal
