#include "windowing-system/graphics/core/AutoreleasePool.h"

#include <Foundation/Foundation.h>

AutoreleasePool::AutoreleasePool() : pool(ns::AutoreleasePool::alloc()->init()) {}

AutoreleasePool::~AutoreleasePool() {
    drain();
}

void AutoreleasePool::drain() {
    if (pool != nullptr) {
        pool->drain();
        pool = nullptr;
    }
}

void AutoreleasePool::reCreate() {
    drain();
    pool = ns::AutoreleasePool::alloc()->init();
}
