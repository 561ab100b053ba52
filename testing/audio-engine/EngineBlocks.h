#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

// Memory laid out as the audio engine's shared-memory blocks, written byte by
// byte with offsets of its own, independently of the readouts that read it,
// so that the two cannot be wrong the same way. Every number is little-endian.
namespace harlix::testing {

// A block of memory that a readout is given by address and size.
class EngineBlock {
public:
    explicit EngineBlock(size_t size) : bytes(size) {}
    EngineBlock(const EngineBlock&) = delete;
    EngineBlock& operator=(const EngineBlock&) = delete;

    int64_t address() const { return static_cast<int64_t>(reinterpret_cast<intptr_t>(bytes.data())); }
    int32_t size() const { return static_cast<int32_t>(bytes.size()); }
    unsigned char* data() { return bytes.data(); }

    // Writes the value's bytes, least significant first, at the offset.
    template <class T>
    void put(size_t offset, T value) {
        unsigned char little[sizeof(T)];
        std::memcpy(little, &value, sizeof(T));
        for (size_t i = 0; i < sizeof(T); ++i) {
            bytes.at(offset + i) = little[i];
        }
    }

private:
    std::vector<unsigned char> bytes;
};

// i32 update counter, then count f32 values.
class ArrayReadoutBlock : public EngineBlock {
public:
    explicit ArrayReadoutBlock(int count) : EngineBlock(4 + 4 * static_cast<size_t>(count)) {}

    void publish(int32_t counter, std::span<const float> values);
};

// i32 update counter, then the f32 powers of the N / 2 + 1 bins of an N-point
// transform, N = 2 to the power log2Size.
class SpectrumReadoutBlock : public EngineBlock {
public:
    explicit SpectrumReadoutBlock(int log2Size) : EngineBlock(sizeFor(log2Size)) {}

    static size_t binsOf(int log2Size) { return (size_t{1} << log2Size) / 2 + 1; }
    static size_t sizeFor(int log2Size) { return 4 + 4 * binsOf(log2Size); }
    void publish(int32_t counter, std::span<const float> powers);
};

// One frame of one channel: the signal's range over the frame.
struct ScopeSample {
    float minimum;
    float maximum;
};

// The oscilloscope block: u8 state, u8 mode, 6 bytes unused, i32 frames,
// i32 channels, i32 sweep sequence number, then frames x channels pairs of
// f32 (minimum, maximum), frame after frame.
class OscilloscopeBlock : public EngineBlock {
public:
    static constexpr uint8_t CONSUMED = 0;
    static constexpr uint8_t READY = 2;
    static constexpr uint8_t BEING_READ = 3;

    explicit OscilloscopeBlock(size_t sampleCapacity) : EngineBlock(sizeFor(sampleCapacity)) {}

    static size_t sizeFor(size_t sampleCapacity) { return 20 + 8 * sampleCapacity; }

    // The state byte, read as the engine reads it: with acquire.
    uint8_t state();
    // Sets the state byte with release.
    void setState(uint8_t state);
    // The engine's side of the handshake: a block is written only after the
    // reader consumed the last one (state 0); header and samples first, then
    // the state READY with release. The counts are written as given; samples
    // beyond the block's capacity are left out. False when the reader has not
    // consumed the last block.
    bool publish(bool mode, int32_t frames, int32_t channels, int32_t sequence,
                 std::span<const ScopeSample> samples);
};

}  // namespace harlix::testing
