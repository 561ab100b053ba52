#include "DeviceDrivers.h"

#include <mutex>

#include "standin/DeviceDrivers.h"

namespace standin::midi {

void loadDeviceDriversOnce() {
    static std::once_flag loaded;
    std::call_once(loaded, [] { standin::loadDeviceDrivers(DEVICE_DRIVERS_VARIABLE, "CoreMIDI"); });
}

}  // namespace standin::midi
