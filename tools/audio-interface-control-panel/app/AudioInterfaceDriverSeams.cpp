#include "tools/audio-interface-control-panel/app/AudioInterfaceDriverSeams.h"

#include <thread>
#include <utility>

#include "base/core/NoDestructor.h"

namespace audio_interface_driver_seams {

namespace {

RetryPause& retryPause() {
    static RetryPause pause;
    return pause;
}

Observer& commandQueuedObserver() {
    static Observer observer;
    return observer;
}

Observer& unjoinedWorkerEndingObserver() {
    static Observer observer;
    return observer;
}

// Where no test watches, first reached inside the process's exit, where it
// must register nothing to be destroyed.
ExitWaitObserver& exitWaitObserver() {
    static base::core::NoDestructor<ExitWaitObserver> observer;
    return *observer;
}

}  // namespace

void pauseBeforeRetry(std::chrono::milliseconds pause) {
    if (retryPause()) {
        retryPause()(pause);
    } else {
        std::this_thread::sleep_for(pause);
    }
}

void commandQueued() {
    if (commandQueuedObserver()) {
        commandQueuedObserver()();
    }
}

void unjoinedWorkerEnding() {
    if (unjoinedWorkerEndingObserver()) {
        unjoinedWorkerEndingObserver()();
    }
}

void exitWaitOver(bool boundReached) {
    if (exitWaitObserver()) {
        exitWaitObserver()(boundReached);
    }
}

void setRetryPause(RetryPause pause) {
    retryPause() = std::move(pause);
}

void setCommandQueuedObserver(Observer observer) {
    commandQueuedObserver() = std::move(observer);
}

void setUnjoinedWorkerEndingObserver(Observer observer) {
    unjoinedWorkerEndingObserver() = std::move(observer);
}

void setExitWaitObserver(ExitWaitObserver observer) {
    exitWaitObserver() = std::move(observer);
}

void reset() {
    retryPause() = nullptr;
    commandQueuedObserver() = nullptr;
    unjoinedWorkerEndingObserver() = nullptr;
    exitWaitObserver() = nullptr;
}

}  // namespace audio_interface_driver_seams
