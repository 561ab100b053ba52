#include "base/core/Semaphore.h"

#include <type_traits>

#include "base/core/Debug.h"
#include "base/core/Exceptions.h"
#include "base/core/StringBuilder.h"

namespace base::core {

static_assert(std::is_same_v<semaphore_t, unsigned int>);

template <class T>
SemaphoreTemplate<T>::SemaphoreTemplate(int initialValue) {
    T semaphore = 0;
    if (semaphore_create(mach_task_self(), &semaphore, SYNC_POLICY_FIFO, initialValue) != KERN_SUCCESS) {
        throw RuntimeException("Could not initialize semaphore");
    }
    mSemaphore = semaphore;
}

template <class T>
SemaphoreTemplate<T>::~SemaphoreTemplate() {
    if (mSemaphore == 0) {
        return;
    }
    if (mKind == KIND_UNNAMED_MACH) {
        semaphore_destroy(mach_task_self(), mSemaphore);
    } else if (mKind == KIND_NAMED) {
        HX_ILLEGAL_STATE("Use NamedSemaphore instead.");
    }
}

template <class T>
void SemaphoreTemplate<T>::wait() {
    for (;;) {
        const kern_return_t result = semaphore_wait(mSemaphore);
        if (result == KERN_SUCCESS) {
            return;
        }
        if (result != KERN_ABORTED) {
            HX_FATAL_STATE(StringBuilder("semaphore_wait() failed: ") + result);
        }
    }
}

template <class T>
void SemaphoreTemplate<T>::signal() {
    while (semaphore_signal(mSemaphore) == KERN_ABORTED) {
    }
}

template class SemaphoreTemplate<semaphore_t>;

}  // namespace base::core
