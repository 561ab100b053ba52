#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "trundo/app/document/graphics-extensions/EngineSharedMemory.h"
#include "trundo/app/document/graphics-extensions/LightweightOscilloscopeMem.h"

namespace harlix::document {

// The copy of the engine's oscilloscope block (LightweightOscilloscopeMem):
// frames x channels samples of the current sweep. The block is taken only
// when the engine has marked it ready, and handed back consumed.
class LightweightOscilloscopeVisualizationData : public EngineSharedMemory {
public:
    using Sample = trdo::core::LightweightOscilloscopeMem::Sample;

    // Reads the block in place (the stream is not used). A block whose counts
    // do not fit in its size is consumed without being taken; so is nothing
    // of a block too small for its header.
    void updateFromSharedMemory(base::core::InputStream& in) override;

    // frames x channels samples.
    std::span<const Sample> getSamples() const { return samples; }
    int32_t getChannels() const { return channels; }
    int32_t getFrames() const { return frames; }
    bool getMode() const { return mode; }
    int32_t getSequence() const { return sequence; }

private:
    // Whether frames x channels samples lie inside the block.
    bool fitsInBlock(int32_t blockFrames, int32_t blockChannels) const;

    std::vector<Sample> samples;
    int32_t channels = 1;
    int32_t frames = 0;
    bool mode = false;
    int32_t sequence = -1;
};

}  // namespace harlix::document
