#include <Foundation/Foundation.h>
#include <standin/FoundationControl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace ns {

// The calling thread's pools. Drained pools are kept for reuse, so that a
// thread opening a pool per frame does not allocate each time.
struct ThreadPools {
    std::vector<AutoreleasePool*> open;
    std::vector<std::unique_ptr<AutoreleasePool>> all;
    std::vector<AutoreleasePool*> spare;
    unsigned created = 0;
    unsigned drained = 0;

    static AutoreleasePool* make() { return new AutoreleasePool(); }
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
    ++pools.created;
    return this;
}

void AutoreleasePool::drain() {
    auto found = std::find(pools.open.begin(), pools.open.end(), this);
    if (found == pools.open.end()) {
        misuse("drain of an autorelease pool that is not open on this thread");
    }
    for (auto pool = found; pool != pools.open.end(); ++pool) {
        ++pools.drained;
        pools.spare.push_back(*pool);
    }
    pools.open.erase(found, pools.open.end());
}

}  // namespace ns

namespace standin::foundation {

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
