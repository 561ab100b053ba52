#pragma once

#include <cstdint>
#include <vector>

#include "trundo/app/document/graphics-extensions/AbstractArrayReadoutVisualizationData.h"

namespace harlix::document {

// A fixed number of values that the engine publishes with an update counter:
//
//   0   i32            update counter
//   4   f32 x count    the values
//
// The values are copied only when the counter differs from the last one read.
class ArrayReadoutVisualizationData : public AbstractArrayReadoutVisualizationData {
public:
    // No engine array comes near it: a larger count would alone decide how
    // much memory is taken and how long a frame spends on it, up to
    // gigabytes and seconds.
    static constexpr int32_t MAX_COUNT = 1 << 20;

    // Reads address and size, then the i32 count; a count outside 0 to
    // MAX_COUNT is refused.
    void init(graphics::CustomCommandParameters& parameters) override;
    // A block too short for count values throws EOSException, keeping the
    // values read before it and the previous counter.
    void updateFromSharedMemory(base::core::InputStream& in) override;
    std::span<const float> getArrayValues() const override { return values; }

private:
    int32_t count = 0;
    int32_t lastCounter = -1;
    std::vector<float> values;
};

}  // namespace harlix::document
