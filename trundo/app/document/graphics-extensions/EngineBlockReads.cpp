#include "trundo/app/document/graphics-extensions/EngineBlockReads.h"

#include <algorithm>
#include <bit>

namespace harlix::document {

// The block's floats are little-endian, as this machine's are.
static_assert(std::endian::native == std::endian::little);

uint64_t bytesLeft(const base::core::InputStream& in) {
    if (!in.supportsLength() || !in.supportsPosition()) {
        return 0;
    }
    return in.getLength() - in.getPosition();
}

uint64_t readAvailableFloats(base::core::InputStream& in, float* values, uint64_t count) {
    const uint64_t available = std::min<uint64_t>(count, bytesLeft(in) / sizeof(float));
    in.readReqBytes(reinterpret_cast<unsigned char*>(values), available * sizeof(float));
    return available;
}

}  // namespace harlix::document
