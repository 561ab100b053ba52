#pragma once

#include "standin/FailureSchedule.h"

namespace standin::coreaudio {

// The failures tests injected and the calls counted.
FailureSchedule& failures();

// The environment variable that names the device drivers to load (see
// standin/DeviceDrivers.h); a driver makes its devices with the control side.
inline constexpr const char* DEVICE_DRIVERS_VARIABLE = "HARLIX_COREAUDIO_DRIVERS";

// Loads the drivers the first time it is called.
void loadDeviceDriversOnce();

}  // namespace standin::coreaudio
