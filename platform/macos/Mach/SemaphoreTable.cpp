#include "SemaphoreTable.h"

namespace standin::mach {

SemaphoreTable& SemaphoreTable::get() {
    // Never destroyed: threads may still signal while the process exits.
    static SemaphoreTable* const table = new SemaphoreTable();
    return *table;
}

kern_return_t SemaphoreTable::create(int value, semaphore_t* name) {
    auto semaphore = std::make_unique<sem_t>();
    if (sem_init(semaphore.get(), 0, static_cast<unsigned int>(value)) != 0) {
        return KERN_INVALID_ARGUMENT;  // above SEM_VALUE_MAX
    }
    for (std::size_t index = 0; index < CAPACITY; ++index) {
        sem_t* expected = nullptr;
        if (mSlots[index].compare_exchange_strong(expected, semaphore.get())) {
            semaphore.release();
            *name = FIRST_NAME + static_cast<semaphore_t>(index);
            return KERN_SUCCESS;
        }
    }
    sem_destroy(semaphore.get());
    return KERN_RESOURCE_SHORTAGE;
}

kern_return_t SemaphoreTable::destroy(semaphore_t name) {
    if (name < FIRST_NAME || name - FIRST_NAME >= CAPACITY) {
        return KERN_INVALID_ARGUMENT;
    }
    std::unique_ptr<sem_t> semaphore(mSlots[name - FIRST_NAME].exchange(nullptr));
    if (semaphore == nullptr) {
        return KERN_INVALID_ARGUMENT;
    }
    sem_destroy(semaphore.get());
    return KERN_SUCCESS;
}

sem_t* SemaphoreTable::find(semaphore_t name) const {
    if (name < FIRST_NAME || name - FIRST_NAME >= CAPACITY) {
        return nullptr;
    }
    return mSlots[name - FIRST_NAME].load();
}

std::size_t SemaphoreTable::liveCount() const {
    std::size_t count = 0;
    for (const std::atomic<sem_t*>& slot : mSlots) {
        count += slot.load() != nullptr ? 1 : 0;
    }
    return count;
}

}  // namespace standin::mach
