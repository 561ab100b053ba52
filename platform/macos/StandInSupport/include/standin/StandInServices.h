#pragma once

#include <mutex>

#include "standin/FailureSchedule.h"

// What every stand-in keeps for its control side and its system calls: the
// failures tests injected with the calls counted, and its device drivers.
//
// Device drivers are shared libraries that make their devices with the
// stand-ins' control sides while they are loaded. This is how a whole program
// (the application under `make run`, the Java-driven tests) gets its devices
// without a test to add them. Each stand-in names the environment variable
// that lists its drivers, as paths separated by colons; one driver may be
// named by several stand-ins and is then loaded once.

namespace standin {

class StandInServices {
public:
    StandInServices(const char* driversVariable, const char* standInName)
        : mDriversVariable(driversVariable), mStandInName(standInName) {}

    FailureSchedule& failures() { return mFailures; }
    // Loads the drivers the first time it is called, when the system first
    // asks the stand-in for its devices; a driver that fails to load is
    // reported on standard error and skipped.
    void loadDeviceDriversOnce();

private:
    const char* const mDriversVariable;
    const char* const mStandInName;
    std::once_flag mDriversLoaded;
    FailureSchedule mFailures;
};

}  // namespace standin
