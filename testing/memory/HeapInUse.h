#pragma once

#include <cstdint>

namespace harlix::testing {

// The bytes that the process's heap allocations hold now: as the sanitizer's
// allocator counts them in the sanitizer build, else as glibc's do. What a
// call keeps is the difference before and after it.
int64_t heapBytesInUse();

}  // namespace harlix::testing
