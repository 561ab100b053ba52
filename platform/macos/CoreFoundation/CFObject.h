#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <new>

#include "standin/CFObjectHead.h"

namespace standin::cf {

const CFObjectHead* headOf(CFTypeRef object, const char* function);
// The head, when the object is of the type; the process ends otherwise.
const CFObjectHead* headOf(CFTypeRef object, TypeId type, const char* function);

// Counts objects out, for liveObjectCount; objectCreated counts them in.
void objectDestroyed();

// Whether a creation call is to fail (the control side asked for it).
bool shouldFailCreation();

// A new object of a struct that begins with its head, counted among the live
// objects and freed by its last release. Like the platform, a creation that
// cannot get memory returns NULL, and so does one a test asked to fail.
template <class Object>
Object* createObject() {
    if (shouldFailCreation()) {
        return nullptr;
    }
    Object* object = new (std::nothrow) Object();
    if (object != nullptr) {
        object->head.destroy = [](const CFObjectHead* head) { delete reinterpret_cast<const Object*>(head); };
        objectCreated();
    }
    return object;
}

// Ends the process with a message naming the call that was misused, as the
// platform's checks do.
[[noreturn]] void reportMisuse(const char* function, const char* problem);

}  // namespace standin::cf
