#include <Foundation/Foundation.h>
#include <standin/FoundationControl.h>

#include "Autoreleasing.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace ns {

// The calling thread's pools and autoreleased objects. Drained pools are kept
// for reuse, so that a thread opening a pool per frame does not allocate each
// time. Each open pool owns the objects autoreleased after it was opened;
// what is left when the thread ends belongs to its implicit outermost pool.
struct ThreadPools {
    std::vector<AutoreleasePool*> open;
    std::vector<std::size_t> openedAtDepth;  // of autoreleased, one per open pool
    std::vector<NSObject*> autoreleased;     // oldest first
    std::vector<std::unique_ptr<AutoreleasePool>> all;
    std::vector<AutoreleasePool*> spare;
    unsigned created = 0;
    unsigned drained = 0;

    static AutoreleasePool* make() { return new AutoreleasePool(); }

    void releaseAbove(std::size_t depth) {
        // Releasing one may autorelease others (an owner letting go of what it
        // holds): they belong to the same pool.
        while (autoreleased.size() > depth) {
            NSObject* object = autoreleased.back();
            autoreleased.pop_back();
            object->release();
        }
    }

    ~ThreadPools() { releaseAbove(0); }
};

namespace {

thread_local ThreadPools pools;

[[noreturn]] void misuse(const char* what) {
    std::fprintf(stderr, "Foundation stand-in: %s\n", what);
    std::abort();
}

}  // namespace

AutoreleasePool* AutoreleasePool::alloc() {
    if (!pools.spare.empty()) {
        AutoreleasePool* pool = pools.spare.back();
        pools.spare.pop_back();
        return pool;
    }
    pools.all.emplace_back(ThreadPools::make());
    return pools.all.back().get();
}

AutoreleasePool* AutoreleasePool::init() {
    pools.open.push_back(this);
    pools.openedAtDepth.push_back(pools.autoreleased.size());
    ++pools.created;
    return this;
}

void AutoreleasePool::drain() {
    auto found = std::find(pools.open.begin(), pools.open.end(), this);
    if (found == pools.open.end()) {
        misuse("drain of an autorelease pool that is not open on this thread");
    }
    const auto index = static_cast<std::size_t>(found - pools.open.begin());
    pools.releaseAbove(pools.openedAtDepth[index]);
    for (auto pool = pools.open.begin() + static_cast<std::ptrdiff_t>(index); pool != pools.open.end();
         ++pool) {
        ++pools.drained;
        pools.spare.push_back(*pool);
    }
    pools.open.resize(index);
    pools.openedAtDepth.resize(index);
}

void autoreleaseOnThisThread(NSObject* object) {
    pools.autoreleased.push_back(object);
}

}  // namespace ns

namespace standin::foundation {

namespace {

std::atomic<std::size_t> liveObjects{0};

}  // namespace

void objectMade() {
    liveObjects.fetch_add(1);
}

void objectFreed() {
    liveObjects.fetch_sub(1);
}

std::size_t liveObjectCount() {
    return liveObjects.load();
}

unsigned autoreleasePoolsCreated() {
    return ns::pools.created;
}

unsigned autoreleasePoolsDrained() {
    return ns::pools.drained;
}

unsigned openAutoreleasePools() {
    return static_cast<unsigned>(ns::pools.open.size());
}

}  // namespace standin::foundation
