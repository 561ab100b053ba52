#pragma once

#include "standin/FailureSchedule.h"

namespace standin::iokit {

// The failures tests injected and the calls counted.
FailureSchedule& failures();

// The environment variable that names the device drivers to load (see
// standin/DeviceDrivers.h); a driver makes its entries with the control side.
inline constexpr const char* DEVICE_DRIVERS_VARIABLE = "HARLIX_IOKIT_DRIVERS";

// Loads the drivers the first time it is called.
void loadDeviceDriversOnce();

}  // namespace standin::iokit
