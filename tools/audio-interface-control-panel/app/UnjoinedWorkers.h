#pragma once

#include <chrono>

// The worker of a driver stopped from one of its own reports ends by itself,
// once the report is over, and nobody joins it. The process's exit waits for
// such workers instead, within a bound, so that none still runs while static
// objects are destroyed: the launcher ends the process with exit as soon as
// Java main has returned, which may be while such a worker frees its driver.
//
// A worker whose report has not returned is not waited for. The process ends
// from Java (System.exit) or once the Java virtual machine has been
// destroyed, and either way a thread still inside a report into Java is held
// there for good: the worker, which is that thread or waits for the report to
// return, would never end, and the exit would only wait out its bound. The
// report that called System.exit is such a report.
namespace unjoined_workers {

// How long the exit waits for them. What is left of such a worker (removing
// its listener, which waits out a report in progress, and freeing its driver)
// takes milliseconds; the bound is for one held up for good, by a report into
// Java that does not return or a Java virtual machine that lets no thread in
// while the process ends. Quitting is delayed by this much at most.
constexpr std::chrono::seconds EXIT_WAIT_BOUND{1};

// Called from inside the report that stopped a driver, before its worker is
// left to end by itself: from the report's return on, the process's exit
// waits for it.
void workerLeft();
// Called on a thread as a report into Java returns there.
void reportReturned();
// The last thing such a worker does.
void workerEnded();

}  // namespace unjoined_workers
