#pragma once

#include <chrono>
#include <functional>

// What tests replace in the audio-interface driver so that none of them waits
// in real time for the pause between two discovery attempts, and where they
// watch it. Set before a driver starts and put back after it has stopped.
namespace audio_interface_driver_seams {

using RetryPause = std::function<void(std::chrono::milliseconds)>;
using Observer = std::function<void()>;
using ExitWaitObserver = std::function<void(bool boundReached)>;

// Sleeps for the time given, unless a test replaced it.
void pauseBeforeRetry(std::chrono::milliseconds pause);
// Called on the queuing thread each time a command has been queued: the moment
// a test knows that the worker will see it.
void commandQueued();
// Called on a worker that has freed its own driver, as it ends: a test may
// keep it running there.
void unjoinedWorkerEnding();
// Called in the process's exit as it stops waiting for the workers left to
// end by themselves, with whether it gave up at its bound: a test may end
// the process there.
void exitWaitOver(bool boundReached);

void setRetryPause(RetryPause pause);
void setCommandQueuedObserver(Observer observer);
void setUnjoinedWorkerEndingObserver(Observer observer);
void setExitWaitObserver(ExitWaitObserver observer);
// Puts all back.
void reset();

}  // namespace audio_interface_driver_seams
