#pragma once

#include <cstdint>
#include <vector>

#include "trundo/app/document/graphics-extensions/AbstractArrayReadoutVisualizationData.h"

namespace harlix::document {

// The power spectrum of an N-point transform (N = 2 to the power log2Size)
// that the engine publishes with an update counter:
//
//   0   i32                  update counter
//   4   f32 x (N / 2 + 1)    power of each bin from 0 to half the sample rate
//
// The readout keeps the bins' magnitudes, scaled: sqrt(power) x 5.6.
class SpectrumReadoutVisualizationData : public AbstractArrayReadoutVisualizationData {
public:
    static constexpr int32_t MAX_LOG2_SIZE = 30;

    // Reads address and size, then the i32 log2Size (0 to MAX_LOG2_SIZE).
    void init(graphics::CustomCommandParameters& parameters) override;
    // The counter is taken before the bins are read; a block too short for
    // every bin throws EOSException, keeping the bins read before it.
    void updateFromSharedMemory(base::core::InputStream& in) override;
    // Empty until the first update, then N / 2 + 1 values.
    std::span<const float> getArrayValues() const override { return values; }

private:
    int32_t log2Size = 0;
    int32_t lastCounter = -1;
    std::vector<float> values;
};

}  // namespace harlix::document
