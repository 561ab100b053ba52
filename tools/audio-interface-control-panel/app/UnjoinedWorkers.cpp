#include "tools/audio-interface-control-panel/app/UnjoinedWorkers.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "base/core/NoDestructor.h"

namespace unjoined_workers {

namespace {

struct Workers {
    std::mutex lock;
    std::condition_variable ended;
    int running = 0;
};

// The exit and the workers use it to the very end.
Workers& workers() {
    static base::core::NoDestructor<Workers> workers;
    return *workers;
}

void awaitWorkersAtExit() {
    std::unique_lock<std::mutex> hold(workers().lock);
    workers().ended.wait_for(hold, EXIT_WAIT_BOUND, [] { return workers().running == 0; });
}

}  // namespace

void workerLeft() {
    // The exit runs what was registered last first: registered once a worker
    // is left, after the static objects it uses were made, the wait comes
    // before they are destroyed.
    [[maybe_unused]] static const bool registered = std::atexit(awaitWorkersAtExit) == 0;
    std::lock_guard<std::mutex> hold(workers().lock);
    ++workers().running;
}

void workerEnded() {
    std::lock_guard<std::mutex> hold(workers().lock);
    --workers().running;
    workers().ended.notify_all();
}

}  // namespace unjoined_workers
