#include "standin/IOKitControl.h"

#include <utility>

#include "Registry.h"
#include "StandInState.h"

namespace standin::iokit {

StandInServices& services() {
    static auto* services = new StandInServices("HARLIX_IOKIT_DRIVERS", "IOKit");
    return *services;
}

std::uint64_t addEntry(Entry entry) {
    return Registry::get().add(std::move(entry));
}

void removeEntry(std::uint64_t id) {
    Registry::get().remove(id);
}

void injectFailure(IOKitFunction function, kern_return_t status, int times, int after) {
    services().failures().inject(static_cast<int>(function), std::nullopt, status, times, after);
}

void clearInjectedFailures() {
    services().failures().clear();
}

unsigned callCount(IOKitFunction function) {
    return services().failures().calls(static_cast<int>(function));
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
