#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <atomic>

namespace standin::cf {

// The head of every object: its retain count and how to free it. Each object
// type is a standard-layout struct that begins with it, so a CFTypeRef of any
// type leads to its head.
struct CFObjectHead {
    // The count is the only part of an immutable object that changes.
    mutable std::atomic<CFIndex> retainCount{1};
    void (*destroy)(const CFObjectHead* object) = nullptr;
};

const CFObjectHead* headOf(CFTypeRef object, const char* function);

// Counts objects in and out, for liveObjectCount.
void objectCreated();
void objectDestroyed();

// Whether a creation call is to fail (the control side asked for it).
bool shouldFailCreation();

// Ends the process with a message naming the call that was misused, as the
// platform's checks do.
[[noreturn]] void reportMisuse(const char* function, const char* problem);

}  // namespace standin::cf
