#pragma once

#include <cstddef>
#include <cstdint>

// The test binary replaces operator new. While a LargeNewFails exists, the
// first `count` operator news of at least `size` bytes on its thread throw
// std::bad_alloc, as a heap without a block that large left would.
class LargeNewFails {
public:
    explicit LargeNewFails(std::size_t size, std::size_t count = SIZE_MAX);
    ~LargeNewFails();
    LargeNewFails(const LargeNewFails&) = delete;
    LargeNewFails& operator=(const LargeNewFails&) = delete;

private:
    std::size_t outerLimit;
    std::size_t outerCount;
};
