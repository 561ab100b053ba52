// The engine's blocks as bytes, pinned by hand-written fixtures, and the
// engine's side of the oscilloscope handshake.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "audio-engine/EngineBlocks.h"

namespace harlix::testing {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytesOf(EngineBlock& block) {
    return {block.data(), block.data() + block.size()};
}

TEST(EngineBlocks, AnArrayReadoutIsTheCounterThenTheValues) {
    ArrayReadoutBlock block(2);
    const float values[] = {1.0f, -2.0f};
    block.publish(0x01020304, values);
    EXPECT_EQ(bytesOf(block),
              (Bytes{0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0xC0}));
}

TEST(EngineBlocks, ASpectrumHoldsHalfTheTransformAndOneBin) {
    SpectrumReadoutBlock block(3);
    EXPECT_EQ(block.size(), 4 + 5 * 4);
    const float powers[] = {0.5f};
    block.publish(-1, powers);
    EXPECT_EQ(Bytes(block.data(), block.data() + 8), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x3F}));
}

TEST(EngineBlocks, AnOscilloscopeBlockIsTheHeaderThenTheSamples) {
    OscilloscopeBlock block(1);
    const ScopeSample samples[] = {{-0.5f, 2.0f}};
    ASSERT_TRUE(block.publish(true, 1, 1, 0x0A0B0C0D, samples));
    EXPECT_EQ(bytesOf(block),
              (Bytes{2, 1, 0,    0,    0,    0,    0,    0,    1,    0,    0,    0,    1,    0,
                     0, 0, 0x0D, 0x0C, 0x0B, 0x0A, 0x00, 0x00, 0x00, 0xBF, 0x00, 0x00, 0x00, 0x40}));
}

TEST(EngineBlocks, TheEngineWritesOnlyWhatTheReaderConsumed) {
    OscilloscopeBlock block(1);
    const ScopeSample first[] = {{0, 1}};
    const ScopeSample second[] = {{0, 2}};
    ASSERT_TRUE(block.publish(false, 1, 1, 0, first));
    EXPECT_FALSE(block.publish(false, 1, 1, 1, second));
    block.setState(OscilloscopeBlock::BEING_READ);
    EXPECT_FALSE(block.publish(false, 1, 1, 1, second));
    block.setState(OscilloscopeBlock::CONSUMED);
    EXPECT_TRUE(block.publish(false, 1, 1, 1, second));
    EXPECT_EQ(block.data()[16], 1);
}

}  // namespace
}  // namespace harlix::testing
