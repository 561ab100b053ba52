#include "trundo/app/document/graphics-extensions/ArrayReadoutVisualizationData.h"

#include "base/core/Exceptions.h"
#include "base/core/StringBuilder.h"
#include "trundo/app/document/graphics-extensions/EngineBlockReads.h"
#include "windowing-system/graphics/core/LittleEndianRead.h"

namespace harlix::document {

void ArrayReadoutVisualizationData::init(graphics::CustomCommandParameters& parameters) {
    EngineSharedMemory::init(parameters);
    const auto valueCount = graphics::readLittleEndian<int32_t>(parameters.stream);
    if (valueCount < 0 || valueCount > MAX_COUNT) {
        throw base::core::RuntimeException(base::core::StringBuilder("Array readout count ") + valueCount +
                                           " outside 0 to " + MAX_COUNT);
    }
    count = valueCount;
    values.assign(static_cast<size_t>(count), 0.0f);
}

void ArrayReadoutVisualizationData::updateFromSharedMemory(base::core::InputStream& in) {
    const int32_t counter = in.readInt32(base::core::ENDIAN_LITTLE);
    if (counter == lastCounter) {
        return;
    }
    if (readAvailableFloats(in, values.data(), values.size()) < values.size()) {
        throw base::core::EOSException();
    }
    lastCounter = counter;
}

}  // namespace harlix::document
