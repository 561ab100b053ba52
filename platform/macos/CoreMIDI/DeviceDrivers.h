#pragma once

namespace standin::midi {

// The environment variable that names the device drivers to load (see
// standin/DeviceDrivers.h); a driver makes its endpoints with the control side.
inline constexpr const char* DEVICE_DRIVERS_VARIABLE = "HARLIX_COREMIDI_DRIVERS";

// Loads the drivers the first time it is called.
void loadDeviceDriversOnce();

}  // namespace standin::midi
