#pragma once

#include <mach/mach.h>

#include <cstddef>
#include <optional>

// The test side of the Mach stand-in: make calls fail or be interrupted, and
// read back what the code under test did to its semaphores.

namespace standin::mach {

enum class MachFunction { semaphoreCreate, semaphoreDestroy, semaphoreWait, semaphoreSignal };

// The next `times` calls of function return result at once and do nothing else
// (an injected KERN_ABORTED is an interrupted call: the count is untouched).
MACH_STANDIN_EXPORT void injectResult(MachFunction function, kern_return_t result, int times = 1);
// Forgets every injected result that has not been returned yet.
MACH_STANDIN_EXPORT void clearInjectedResults();

// How often function has been called in this process, injected results included.
MACH_STANDIN_EXPORT unsigned callCount(MachFunction function);

// The count of a live semaphore; nothing when no semaphore has that name.
MACH_STANDIN_EXPORT std::optional<int> semaphoreValue(semaphore_t semaphore);
// The number of semaphores made and not yet destroyed.
MACH_STANDIN_EXPORT std::size_t liveSemaphoreCount();

}  // namespace standin::mach
