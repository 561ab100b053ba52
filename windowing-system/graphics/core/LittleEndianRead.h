#pragma once

#include <bit>
#include <type_traits>

#include "base/core/MemoryInputStream.h"

namespace harlix::graphics {

// Render-command streams are little-endian, as this machine is: a value is
// its bytes, copied out by the stream's own checked read (EOSException when
// fewer remain). Called on the final MemoryInputStream, the read is inlined,
// which matters for a stream of millions of operands.
static_assert(std::endian::native == std::endian::little);

template <class T>
    requires std::is_arithmetic_v<T>
T readLittleEndian(base::core::MemoryInputStream& stream) {
    T value;
    stream.readReqBytes(reinterpret_cast<unsigned char*>(&value), sizeof value);
    return value;
}

}  // namespace harlix::graphics
