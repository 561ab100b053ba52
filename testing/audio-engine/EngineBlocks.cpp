#include "audio-engine/EngineBlocks.h"

#include <algorithm>
#include <atomic>

namespace harlix::testing {

void ArrayReadoutBlock::publish(int32_t counter, std::span<const float> values) {
    for (size_t i = 0; i < values.size(); ++i) {
        put(4 + 4 * i, values[i]);
    }
    put(0, counter);
}

void SpectrumReadoutBlock::publish(int32_t counter, std::span<const float> powers) {
    for (size_t i = 0; i < powers.size(); ++i) {
        put(4 + 4 * i, powers[i]);
    }
    put(0, counter);
}

uint8_t OscilloscopeBlock::state() {
    return std::atomic_ref<unsigned char>(data()[0]).load(std::memory_order_acquire);
}

void OscilloscopeBlock::setState(uint8_t state) {
    std::atomic_ref<unsigned char>(data()[0]).store(state, std::memory_order_release);
}

bool OscilloscopeBlock::publish(bool mode, int32_t frames, int32_t channels, int32_t sequence,
                                std::span<const ScopeSample> samples) {
    if (state() != CONSUMED) {
        return false;
    }
    put<uint8_t>(1, mode ? 1 : 0);
    put(8, frames);
    put(12, channels);
    put(16, sequence);
    const size_t capacity = (static_cast<size_t>(size()) - 20) / 8;
    for (size_t i = 0; i < std::min(samples.size(), capacity); ++i) {
        put(20 + 8 * i, samples[i].minimum);
        put(24 + 8 * i, samples[i].maximum);
    }
    setState(READY);
    return true;
}

}  // namespace harlix::testing
