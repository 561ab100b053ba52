#pragma once

// The part of the Mach kernel interface that the system calls: counting
// semaphores named in the current task. Our own stand-in, over POSIX
// semaphores; only the subset in use exists.

#ifdef __cplusplus
extern "C" {
#endif

#define MACH_STANDIN_EXPORT __attribute__((visibility("default")))

typedef int kern_return_t;
typedef unsigned int mach_port_t;
typedef mach_port_t task_t;
typedef mach_port_t semaphore_t;
typedef int sync_policy_t;

#define KERN_SUCCESS 0
#define KERN_INVALID_ARGUMENT 4
#define KERN_FAILURE 5
#define KERN_RESOURCE_SHORTAGE 6
// The call was interrupted (a wait cut short by a signal); the caller may repeat it.
#define KERN_ABORTED 14

#define SYNC_POLICY_FIFO 0

// The name of the calling task.
MACH_STANDIN_EXPORT task_t mach_task_self(void);

// Makes a semaphore with the given count in task; its name is stored in *semaphore.
MACH_STANDIN_EXPORT kern_return_t semaphore_create(task_t task, semaphore_t* semaphore, int policy,
                                                   int value);
MACH_STANDIN_EXPORT kern_return_t semaphore_destroy(task_t task, semaphore_t semaphore);
// Takes one from the count, blocking while it is 0.
MACH_STANDIN_EXPORT kern_return_t semaphore_wait(semaphore_t semaphore);
// Releases one waiter, or adds one to the count when none waits.
MACH_STANDIN_EXPORT kern_return_t semaphore_signal(semaphore_t semaphore);

#ifdef __cplusplus
}
#endif
