#pragma once

#include <cstdint>

#include "base/core/InputStream.h"

namespace harlix::document {

// The bytes the block still holds, told by its length and position (the
// library's streams answer 0 to numBytesAvailable); 0 for a stream that
// cannot tell.
uint64_t bytesLeft(const base::core::InputStream& in);

// Reads up to count little-endian floats into values, as many as the block
// still holds, and returns how many it read: the caller decides what a short
// block means. One copy, however many values.
uint64_t readAvailableFloats(base::core::InputStream& in, float* values, uint64_t count);

}  // namespace harlix::document
