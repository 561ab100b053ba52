#pragma once

#include <chrono>

// The worker of a driver stopped from one of its own reports ends by itself,
// once the report is over, and nobody joins it. The process's exit waits for
// such workers instead, within a bound, so that none still runs while static
// objects are destroyed: the launcher ends the process with exit as soon as
// Java main has returned, which may be while such a worker frees its driver.
namespace unjoined_workers {

// How long the exit waits for them. What is left of such a worker (removing
// its listener, which waits out a report in progress, and freeing its driver)
// takes milliseconds; the bound is for one held up for good, by a report into
// Java that does not return or a Java virtual machine that lets no thread in
// while the process ends. Quitting is delayed by this much at most.
constexpr std::chrono::seconds EXIT_WAIT_BOUND{1};

// Called before a worker is left to end by itself: from now on the process's
// exit waits for it.
void workerLeft();
// The last thing such a worker does.
void workerEnded();

}  // namespace unjoined_workers
