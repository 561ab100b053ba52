#include "trundo/app/document/graphics-extensions/LightweightOscilloscopeVisualizationData.h"

#include <atomic>
#include <bit>
#include <cstring>

namespace harlix::document {

namespace {

using Mem = trdo::core::LightweightOscilloscopeMem;

static_assert(std::endian::native == std::endian::little);

int32_t int32At(const unsigned char* block, size_t offset) {
    int32_t value;
    std::memcpy(&value, block + offset, sizeof value);
    return value;
}

}  // namespace

bool LightweightOscilloscopeVisualizationData::fitsInBlock(int32_t blockFrames, int32_t blockChannels) const {
    if (blockFrames < 0 || blockChannels < 0) {
        return false;
    }
    // At most 2^62 samples: the product cannot overflow 64 bits.
    const uint64_t sampleCount = static_cast<uint64_t>(blockFrames) * static_cast<uint64_t>(blockChannels);
    return sampleCount <= (static_cast<uint64_t>(size) - Mem::SAMPLES_OFFSET) / sizeof(Sample);
}

void LightweightOscilloscopeVisualizationData::updateFromSharedMemory(base::core::InputStream&) {
    if (static_cast<uint64_t>(size) < Mem::SAMPLES_OFFSET) {
        return;
    }
    auto* block = reinterpret_cast<unsigned char*>(static_cast<intptr_t>(address));
    // The engine writes the block and then the state; taking it with acquire
    // makes the block's content visible here, and handing it back with
    // release keeps every read below before the engine's next write.
    std::atomic_ref<unsigned char> state(block[Mem::STATE_OFFSET]);
    unsigned char expected = Mem::STATE_READY;
    if (!state.compare_exchange_strong(expected, Mem::STATE_BEING_READ, std::memory_order_acquire,
                                       std::memory_order_relaxed)) {
        return;
    }
    const int32_t blockFrames = int32At(block, Mem::FRAMES_OFFSET);
    const int32_t blockChannels = int32At(block, Mem::CHANNELS_OFFSET);
    if (fitsInBlock(blockFrames, blockChannels)) {
        mode = block[Mem::MODE_OFFSET] != 0;
        channels = blockChannels;
        frames = blockFrames;
        sequence = int32At(block, Mem::SEQUENCE_OFFSET);
        samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
        if (!samples.empty()) {
            std::memcpy(samples.data(), block + Mem::SAMPLES_OFFSET, samples.size() * sizeof(Sample));
        }
    }
    state.store(Mem::STATE_CONSUMED, std::memory_order_release);
}

}  // namespace harlix::document
