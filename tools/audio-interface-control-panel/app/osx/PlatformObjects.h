#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <IOKit/IOKitLib.h>

#include <utility>

// Owners of CoreFoundation objects and IOKit references: each gives back the
// one reference it holds when it ends, on every way out of a function.

template <class Ref>
class CFOwner {
public:
    explicit CFOwner(Ref object = nullptr) : mObject(object) {}
    ~CFOwner() {
        if (mObject != nullptr) {
            CFRelease(mObject);
        }
    }
    CFOwner(CFOwner&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
    CFOwner& operator=(CFOwner&&) = delete;

    Ref get() const { return mObject; }

private:
    Ref mObject;
};

using CFStringOwner = CFOwner<CFStringRef>;
using CFTypeOwner = CFOwner<CFTypeRef>;

class IOObjectOwner {
public:
    explicit IOObjectOwner(io_object_t object = 0) : mObject(object) {}
    ~IOObjectOwner() { reset(); }
    IOObjectOwner(IOObjectOwner&& other) noexcept : mObject(std::exchange(other.mObject, 0)) {}
    IOObjectOwner& operator=(IOObjectOwner&& other) noexcept {
        reset(std::exchange(other.mObject, 0));
        return *this;
    }

    io_object_t get() const { return mObject; }
    explicit operator bool() const { return mObject != 0; }
    // Hands the reference over to the caller.
    io_object_t take() { return std::exchange(mObject, 0); }
    // Gives back the reference held, then holds object.
    void reset(io_object_t object = 0) {
        if (io_object_t old = std::exchange(mObject, object); old != 0) {
            IOObjectRelease(old);
        }
    }

private:
    io_object_t mObject;
};
