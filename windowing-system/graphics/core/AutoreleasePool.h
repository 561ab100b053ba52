#pragma once

namespace ns {
class AutoreleasePool;
}

// A Foundation autorelease pool for a scope, for code that uses Foundation,
// AppKit or Metal objects outside an AppKit event. Belongs to the thread that
// made it.
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    // Drains the pool, if there is one, and forgets it.
    void drain();
    // Drains the pool, if there is one, and opens a new one.
    void reCreate();

private:
    ns::AutoreleasePool* pool;
};
