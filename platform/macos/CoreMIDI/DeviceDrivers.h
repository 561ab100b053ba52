#pragma once

namespace standin::midi {

// The environment variable that names the device drivers to load, as paths of
// shared libraries separated by colons. A driver makes its endpoints with the
// control side while it is loaded; this is how a whole program (the
// application under `make run`) gets its devices without a test to add them.
inline constexpr const char* DEVICE_DRIVERS_VARIABLE = "HARLIX_COREMIDI_DRIVERS";

// Loads the drivers the first time it is called; a driver that fails to load
// is reported on standard error and skipped.
void loadDeviceDriversOnce();

}  // namespace standin::midi
