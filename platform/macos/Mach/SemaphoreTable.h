#pragma once

#include <mach/mach.h>
#include <semaphore.h>

#include <atomic>
#include <cstddef>
#include <memory>

namespace standin::mach {

// The semaphores of the task, by name. Names index a fixed table of atomic
// slots, so that waiting and signalling find their semaphore without a lock,
// as a real-time audio thread expects of the kernel.
class SemaphoreTable {
public:
    static constexpr std::size_t CAPACITY = 4096;
    static constexpr semaphore_t FIRST_NAME = 0x1000;

    // The table of the process's one task.
    static SemaphoreTable& get();

    // Makes a semaphore with the count value and stores its name.
    kern_return_t create(int value, semaphore_t* name);
    kern_return_t destroy(semaphore_t name);
    // The POSIX semaphore behind name, or null.
    sem_t* find(semaphore_t name) const;
    std::size_t liveCount() const;

private:
    SemaphoreTable() = default;

    std::atomic<sem_t*> mSlots[CAPACITY]{};
};

}  // namespace standin::mach
