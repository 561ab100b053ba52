#pragma once

// Foundation's autorelease pools, modelled in C++. Our own stand-in; only the
// subset in use exists.

#define NS_STANDIN_EXPORT __attribute__((visibility("default")))

namespace ns {

// A pool belongs to the thread that made it. Pools nest: draining one also
// drains those the thread opened after it, and releases every object
// autoreleased on the thread since it was opened.
class NS_STANDIN_EXPORT AutoreleasePool {
public:
    static AutoreleasePool* alloc();
    AutoreleasePool* init();
    // Drains the pool and frees it; the pointer is invalid afterwards.
    void drain();

    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

private:
    AutoreleasePool() = default;
    friend struct ThreadPools;
};

}  // namespace ns
