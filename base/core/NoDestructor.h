#pragma once

#include <utility>

namespace base::core {

// Holds a value that is never destroyed. Process-wide objects that other
// threads may still use while the process exits (the standard streams, the
// file system, the application name) live in one.
template <class T>
class NoDestructor {
public:
    template <class... Args>
    constexpr explicit NoDestructor(Args&&... args) : mValue(std::forward<Args>(args)...) {}
    ~NoDestructor() {}
    NoDestructor(const NoDestructor&) = delete;
    NoDestructor& operator=(const NoDestructor&) = delete;

    T& operator*() { return mValue; }
    const T& operator*() const { return mValue; }
    T* operator->() { return &mValue; }
    const T* operator->() const { return &mValue; }

private:
    union {
        T mValue;
    };
};

}  // namespace base::core
