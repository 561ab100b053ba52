#pragma once

#include <cstddef>
#include <utility>

#include "Foundation/NSObject.h"

namespace ns {

// One counted reference to an object, released when the holder goes: what an
// owning instance variable or a block's capture holds.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    // Takes over the caller's reference (what alloc, new or copy returned).
    static Ref adopt(T* owned) {
        Ref reference;
        reference.mObject = owned;
        return reference;
    }
    // Takes a reference of its own to a borrowed object.
    static Ref retain(T* borrowed) { return adopt(retained(borrowed)); }

    Ref(const Ref& other) : mObject(retained(other.mObject)) {}
    Ref(Ref&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(mObject, other.mObject);
        return *this;
    }
    ~Ref() {
        if (mObject != nullptr) {
            mObject->release();
        }
    }

    T* get() const { return mObject; }
    T* operator->() const { return mObject; }
    T& operator*() const { return *mObject; }
    explicit operator bool() const { return mObject != nullptr; }

private:
    T* mObject = nullptr;
};

}  // namespace ns
