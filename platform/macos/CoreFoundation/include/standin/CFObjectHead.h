#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <atomic>

// For the stand-ins of other frameworks whose objects are CoreFoundation types
// (released with CFRelease, compared with CFEqual): the head their objects
// begin with. Each object type is a standard-layout struct whose first member
// is the head, so a CFTypeRef of any type leads to it.

namespace standin::cf {

// The types made here; another framework's stand-in names its own ids.
enum TypeId : CFTypeID { STRING_TYPE = 7, DICTIONARY_TYPE = 18, DATA_TYPE = 20, NUMBER_TYPE = 22 };

struct CFObjectHead {
    // Whether two objects of one type hold the same value. Null: an object
    // equals only itself.
    using EqualFunction = bool (*)(const CFObjectHead* first, const CFObjectHead* second);

    explicit CFObjectHead(CFTypeID type, EqualFunction equal = nullptr) : type(type), equal(equal) {}

    const CFTypeID type;
    const EqualFunction equal;
    // The count is the only part of an immutable object that changes.
    mutable std::atomic<CFIndex> retainCount{1};
    // Frees the whole object when its count reaches 0.
    void (*destroy)(const CFObjectHead* object) = nullptr;
};

// Counts an object made outside CoreFoundation in; CFRelease counts it out.
CF_STANDIN_EXPORT void objectCreated();

}  // namespace standin::cf
