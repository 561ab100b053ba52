#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <atomic>
#include <new>

namespace standin::cf {

enum TypeId : CFTypeID { STRING_TYPE = 7, NUMBER_TYPE = 22, DICTIONARY_TYPE = 18 };

// The head of every object: its type, its retain count and how to free it.
// Each object type is a standard-layout struct that begins with it, so a
// CFTypeRef of any type leads to its head.
struct CFObjectHead {
    explicit CFObjectHead(TypeId type) : type(type) {}

    const TypeId type;
    // The count is the only part of an immutable object that changes.
    mutable std::atomic<CFIndex> retainCount{1};
    void (*destroy)(const CFObjectHead* object) = nullptr;
};

const CFObjectHead* headOf(CFTypeRef object, const char* function);
// The head, when the object is of the type; the process ends otherwise.
const CFObjectHead* headOf(CFTypeRef object, TypeId type, const char* function);

// Counts objects in and out, for liveObjectCount.
void objectCreated();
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

// What CFEqual compares of numbers and dictionaries.
int64_t valueOf(CFNumberRef number);
bool equalDictionaries(CFDictionaryRef first, CFDictionaryRef second);

// Ends the process with a message naming the call that was misused, as the
// platform's checks do.
[[noreturn]] void reportMisuse(const char* function, const char* problem);

}  // namespace standin::cf
