#pragma once

#include <mach/mach.h>

#include <cstdint>

#include "base/core/String.h"

namespace base::core {

// A counting semaphore on a Mach kernel semaphore of the current task, so that
// a real-time audio or MIDI callback can signal it without a user-space lock.
// T is the type of the kernel's semaphore name.
template <class T>
class SemaphoreTemplate {
public:
    // Throws RuntimeException("Could not initialize semaphore") when the kernel refuses.
    explicit SemaphoreTemplate(int initialValue);
    ~SemaphoreTemplate();
    SemaphoreTemplate(const SemaphoreTemplate&) = delete;
    SemaphoreTemplate& operator=(const SemaphoreTemplate&) = delete;

    // Takes one from the count, blocking while it is 0; an interrupted wait
    // waits again, any other failure ends the process.
    void wait();
    // Releases one waiter or adds one to the count; a failure other than an
    // interrupted call is ignored.
    void signal();

    // The kernel's name of the semaphore; 0 when none was made.
    T getSemaphore() const { return mSemaphore; }

protected:
    // Who owns the kernel semaphore: only an unnamed one made here may be
    // destroyed here; named semaphores belong to a class of their own.
    enum Kind : int32_t {
        KIND_NAMED = 0,
        KIND_UNNAMED_MACH = 2,
    };

    // Takes over a semaphore of another kind, for the class that made it.
    SemaphoreTemplate(T semaphore, const String& name, Kind kind)
        : mSemaphore(semaphore), mName(name), mKind(kind) {}

private:
    T mSemaphore = 0;
    String mName;
    Kind mKind = KIND_UNNAMED_MACH;
};

extern template class SemaphoreTemplate<semaphore_t>;

}  // namespace base::core
