#include "memory/HeapInUse.h"

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime has it; GCC ships no <sanitizer/allocator_interface.h>
// to declare it. glibc's mallinfo2 reads 0 under the sanitizer, whose
// allocator takes the place of glibc's.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace harlix::testing {

int64_t heapBytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    // Chunks in the arenas and chunks mapped on their own.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
#endif
}

}  // namespace harlix::testing
