#include <semaphore.h>

#include <cerrno>

#include "CallInterception.h"
#include "SemaphoreTable.h"

using standin::mach::interceptCall;
using standin::mach::MachFunction;
using standin::mach::SemaphoreTable;

namespace {

// The process is the only task there is; any name other than 0 would do.
constexpr task_t SELF_TASK = 0x103;

}  // namespace

task_t mach_task_self(void) {
    return SELF_TASK;
}

kern_return_t semaphore_create(task_t task, semaphore_t* semaphore, int policy, int value) {
    if (std::optional<kern_return_t> injected = interceptCall(MachFunction::semaphoreCreate)) {
        return *injected;
    }
    if (task != SELF_TASK || semaphore == nullptr || policy != SYNC_POLICY_FIFO || value < 0) {
        return KERN_INVALID_ARGUMENT;
    }
    return SemaphoreTable::get().create(value, semaphore);
}

kern_return_t semaphore_destroy(task_t task, semaphore_t semaphore) {
    if (std::optional<kern_return_t> injected = interceptCall(MachFunction::semaphoreDestroy)) {
        return *injected;
    }
    if (task != SELF_TASK) {
        return KERN_INVALID_ARGUMENT;
    }
    return SemaphoreTable::get().destroy(semaphore);
}

kern_return_t semaphore_wait(semaphore_t semaphore) {
    if (std::optional<kern_return_t> injected = interceptCall(MachFunction::semaphoreWait)) {
        return *injected;
    }
    sem_t* posixSemaphore = SemaphoreTable::get().find(semaphore);
    if (posixSemaphore == nullptr) {
        return KERN_INVALID_ARGUMENT;
    }
    if (sem_wait(posixSemaphore) != 0) {
        // A signal handler ran during the wait; the kernel reports that as an aborted call.
        return errno == EINTR ? KERN_ABORTED : KERN_FAILURE;
    }
    return KERN_SUCCESS;
}

kern_return_t semaphore_signal(semaphore_t semaphore) {
    if (std::optional<kern_return_t> injected = interceptCall(MachFunction::semaphoreSignal)) {
        return *injected;
    }
    sem_t* posixSemaphore = SemaphoreTable::get().find(semaphore);
    if (posixSemaphore == nullptr) {
        return KERN_INVALID_ARGUMENT;
    }
    // sem_post fails only when the count would pass SEM_VALUE_MAX.
    return sem_post(posixSemaphore) == 0 ? KERN_SUCCESS : KERN_FAILURE;
}
