#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <atomic>

// For the stand-ins of other frameworks whose objects are CoreFoundation types
// (released with CFRelease, compared with CFEqual): the head their objects
// begin with. Each object type is a standard-layout struct whose first member
// is the head, so a CFTypeRef of any type leads to it.

namespace standin::cf {

struct CFObjectHead {
    // The count is the only part of an immutable object that changes.
    mutable std::atomic<CFIndex> retainCount{1};
    // Frees the whole object when its count reaches 0.
    void (*destroy)(const CFObjectHead* object) = nullptr;
    // Whether two objects of this type hold the same value; both have this
    // head's function. Null: an object equals only itself.
    bool (*equal)(const CFObjectHead* first, const CFObjectHead* second) = nullptr;
};

// Counts an object made outside CoreFoundation in; CFRelease counts it out.
CF_STANDIN_EXPORT void objectCreated();

}  // namespace standin::cf
