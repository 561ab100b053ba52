#include "trundo/app/document/graphics-extensions/SpectrumReadoutVisualizationData.h"

#include <algorithm>
#include <cmath>

#include "base/core/Exceptions.h"
#include "base/core/StringBuilder.h"
#include "trundo/app/document/graphics-extensions/EngineBlockReads.h"
#include "windowing-system/graphics/core/LittleEndianRead.h"

namespace harlix::document {

namespace {

constexpr float MAGNITUDE_SCALE = 5.6f;

}  // namespace

void SpectrumReadoutVisualizationData::init(graphics::CustomCommandParameters& parameters) {
    EngineSharedMemory::init(parameters);
    const auto exponent = graphics::readLittleEndian<int32_t>(parameters.stream);
    if (exponent < 0 || exponent > MAX_LOG2_SIZE) {
        throw base::core::RuntimeException(base::core::StringBuilder("Spectrum size exponent ") + exponent +
                                           " outside 0 to " + MAX_LOG2_SIZE);
    }
    log2Size = exponent;
}

void SpectrumReadoutVisualizationData::updateFromSharedMemory(base::core::InputStream& in) {
    const int32_t counter = in.readInt32(base::core::ENDIAN_LITTLE);
    if (counter == lastCounter) {
        return;
    }
    lastCounter = counter;
    const uint64_t bins = (uint64_t{1} << log2Size) / 2 + 1;
    // Room only for what the block holds: the engine's size exponent alone
    // must not decide how much memory is taken.
    values.resize(std::min<uint64_t>(bins, bytesLeft(in) / sizeof(float)));
    readAvailableFloats(in, values.data(), values.size());
    for (float& value : values) {
        value = std::sqrt(value) * MAGNITUDE_SCALE;
    }
    if (values.size() < bins) {
        throw base::core::EOSException();
    }
}

}  // namespace harlix::document
