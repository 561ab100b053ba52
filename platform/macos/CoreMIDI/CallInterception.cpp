#include "CallInterception.h"

#include <mutex>

namespace standin::midi {

namespace {

constexpr int FUNCTION_COUNT = static_cast<int>(MidiFunction::sendSysex) + 1;

struct Interception {
    unsigned calls = 0;
    int callsBeforeFailing = 0;
    int failuresLeft = 0;
    OSStatus status = noErr;
};

std::mutex interceptionLock;
Interception interceptions[FUNCTION_COUNT];

Interception& interceptionOf(MidiFunction function) {
    return interceptions[static_cast<int>(function)];
}

}  // namespace

std::optional<OSStatus> interceptCall(MidiFunction function) {
    std::lock_guard<std::mutex> hold(interceptionLock);
    Interception& interception = interceptionOf(function);
    ++interception.calls;
    if (interception.failuresLeft == 0) {
        return std::nullopt;
    }
    if (interception.callsBeforeFailing > 0) {
        --interception.callsBeforeFailing;
        return std::nullopt;
    }
    --interception.failuresLeft;
    return interception.status;
}

void injectFailure(MidiFunction function, OSStatus status, int times, int after) {
    std::lock_guard<std::mutex> hold(interceptionLock);
    Interception& interception = interceptionOf(function);
    interception.status = status;
    interception.failuresLeft = times;
    interception.callsBeforeFailing = after;
}

void clearInjectedFailures() {
    std::lock_guard<std::mutex> hold(interceptionLock);
    for (Interception& interception : interceptions) {
        interception.failuresLeft = 0;
        interception.callsBeforeFailing = 0;
    }
}

unsigned callCount(MidiFunction function) {
    std::lock_guard<std::mutex> hold(interceptionLock);
    return interceptionOf(function).calls;
}

}  // namespace standin::midi
