#include "CallInterception.h"

#include "standin/FailureSchedule.h"

namespace standin::midi {

namespace {

FailureSchedule& schedule() {
    static auto* failures = new FailureSchedule();
    return *failures;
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
