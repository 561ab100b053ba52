#pragma once

// Device drivers of the stand-ins: shared libraries that make their devices
// with the stand-ins' control sides while they are loaded. This is how a whole
// program (the application under `make run`, the Java-driven tests) gets its
// devices without a test to add them. Each stand-in names the environment
// variable that lists its drivers, as paths separated by colons; one driver
// may be named by several stand-ins and is then loaded once.

namespace standin {

// Loads the drivers the variable names; a driver that fails to load is
// reported on standard error and skipped. Each stand-in calls it once, when
// the system first asks it for its devices.
void loadDeviceDrivers(const char* variable, const char* standInName);

}  // namespace standin
