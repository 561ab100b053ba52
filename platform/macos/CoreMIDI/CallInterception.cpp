#include "CallInterception.h"

#include "StandInState.h"

namespace standin::midi {

StandInServices& services() {
    static auto* services = new StandInServices("HARLIX_COREMIDI_DRIVERS", "CoreMIDI");
    return *services;
}

namespace {

FailureSchedule& schedule() {
    return services().failures();
}

}  // namespace

std::optional<OSStatus> interceptCall(MidiFunction function) {
    return schedule().intercept(static_cast<int>(function));
}

void injectFailure(MidiFunction function, OSStatus status, int times, int after) {
    schedule().inject(static_cast<int>(function), std::nullopt, status, times, after);
}

void clearInjectedFailures() {
    schedule().clear();
}

unsigned callCount(MidiFunction function) {
    return schedule().calls(static_cast<int>(function));
}

}  // namespace standin::midi
