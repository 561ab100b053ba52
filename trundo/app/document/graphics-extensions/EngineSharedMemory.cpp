#include "trundo/app/document/graphics-extensions/EngineSharedMemory.h"

#include "base/core/Exceptions.h"
#include "base/core/MemoryInputStream.h"
#include "base/core/StringBuilder.h"
#include "base/core/TextEncoding.h"
#include "windowing-system/graphics/core/LittleEndianRead.h"

namespace harlix::document {

void EngineSharedMemory::init(graphics::CustomCommandParameters& parameters) {
    const auto blockAddress = graphics::readLittleEndian<int64_t>(parameters.stream);
    const auto blockSize = graphics::readLittleEndian<int32_t>(parameters.stream);
    if (blockSize < 0) {
        throw base::core::RuntimeException(base::core::StringBuilder("Engine block of negative size ") +
                                           blockSize);
    }
    address = blockAddress;
    size = blockSize;
}

void EngineSharedMemory::beginFrame() {
    if (address == 0) {
        return;
    }
    base::core::MemoryInputStream block(reinterpret_cast<const void*>(static_cast<intptr_t>(address)),
                                        static_cast<uint64_t>(size), base::core::ENDIAN_LITTLE,
                                        &base::core::gUTF8);
    updateFromSharedMemory(block);
}

}  // namespace harlix::document
