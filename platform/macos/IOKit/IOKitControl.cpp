#include "standin/IOKitControl.h"

#include <mutex>
#include <utility>

#include "Registry.h"
#include "StandInState.h"
#include "standin/DeviceDrivers.h"

namespace standin::iokit {

FailureSchedule& failures() {
    static auto* schedule = new FailureSchedule();
    return *schedule;
}

void loadDeviceDriversOnce() {
    static std::once_flag loaded;
    std::call_once(loaded, [] { standin::loadDeviceDrivers(DEVICE_DRIVERS_VARIABLE, "IOKit"); });
}

std::uint64_t addEntry(Entry entry) {
    return Registry::get().add(std::move(entry));
}

void removeEntry(std::uint64_t id) {
    Registry::get().remove(id);
}

void injectFailure(IOKitFunction function, kern_return_t status, int times, int after) {
    failures().inject(static_cast<int>(function), std::nullopt, status, times, after);
}

void clearInjectedFailures() {
    failures().clear();
}

unsigned callCount(IOKitFunction function) {
    return failures().calls(static_cast<int>(function));
}

std::size_t outstandingReferences() {
    return Registry::get().outstandingReferences();
}

std::size_t referencesTo(std::uint64_t id) {
    return Registry::get().referencesTo(id);
}

void reset() {
    clearInjectedFailures();
    Registry::get().removeAll();
}

}  // namespace standin::iokit
