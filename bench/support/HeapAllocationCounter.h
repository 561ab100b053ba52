#pragma once

#include <cstdint>

// Counts the heap allocations of the whole process (malloc, calloc, realloc,
// and operator new through them), for benchmarks that report allocations.
uint64_t heapAllocations();
