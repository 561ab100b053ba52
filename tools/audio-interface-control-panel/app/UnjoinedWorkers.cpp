#include "tools/audio-interface-control-panel/app/UnjoinedWorkers.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "base/core/NoDestructor.h"
#include "tools/audio-interface-control-panel/app/AudioInterfaceDriverSeams.h"

namespace unjoined_workers {

namespace {

struct Workers {
    std::mutex lock;
    std::condition_variable changed;
    // Left to end by themselves, and not ended yet.
    int running = 0;
    // Of those, the ones whose report has not returned. A worker ends only
    // after its report has: it is the report's thread, or its removal of the
    // listener waits for the report.
    int inReports = 0;
};

// The exit and the workers use it to the very end.
Workers& workers() {
    static base::core::NoDestructor<Workers> workers;
    return *workers;
}

// The workers left from inside the report that this thread is in.
thread_local int tLeftInThisReport = 0;

void awaitWorkersAtExit() {
    std::unique_lock<std::mutex> hold(workers().lock);
    const bool awaitedEnded = workers().changed.wait_for(
            hold, EXIT_WAIT_BOUND, [] { return workers().running == workers().inReports; });
    hold.unlock();
    audio_interface_driver_seams::exitWaitOver(!awaitedEnded);
}

}  // namespace

void workerLeft() {
    // The exit runs what was registered last first: registered once a worker
    // is left, after the static objects it uses were made, the wait comes
    // before they are destroyed.
    [[maybe_unused]] static const bool registered = std::atexit(awaitWorkersAtExit) == 0;
    std::lock_guard<std::mutex> hold(workers().lock);
    ++workers().running;
    ++workers().inReports;
    ++tLeftInThisReport;
}

void reportReturned() {
    if (tLeftInThisReport == 0) {
        return;
    }
    std::lock_guard<std::mutex> hold(workers().lock);
    workers().inReports -= std::exchange(tLeftInThisReport, 0);
    workers().changed.notify_all();
}

void workerEnded() {
    std::lock_guard<std::mutex> hold(workers().lock);
    --workers().running;
    workers().changed.notify_all();
}

}  // namespace unjoined_workers
