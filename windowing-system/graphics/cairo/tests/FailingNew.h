#pragma once

#include <cstddef>

// The test binary replaces operator new. While a LargeNewFails exists, every
// operator new of at least `size` bytes on its thread throws std::bad_alloc,
// as a heap without a block that large left would.
class LargeNewFails {
public:
    explicit LargeNewFails(std::size_t size);
    ~LargeNewFails();
    LargeNewFails(const LargeNewFails&) = delete;
    LargeNewFails& operator=(const LargeNewFails&) = delete;

private:
    std::size_t outerLimit;
};
