// The oscilloscope readout: the engine's block taken only when it is ready,
// handed back consumed, and refused when its counts do not fit.

#include <climits>
#include <vector>

#include "ReadoutFixture.h"
#include "trundo/app/document/graphics-extensions/LightweightOscilloscopeVisualizationData.h"

namespace harlix::testing {
namespace {

using document::LightweightOscilloscopeVisualizationData;

// (minimum, maximum) pairs, frame after frame.
using Pairs = std::vector<std::pair<float, float>>;

Pairs samplesOf(const LightweightOscilloscopeVisualizationData& data) {
    Pairs pairs;
    for (const auto& sample : data.getSamples()) {
        pairs.emplace_back(sample.minimum, sample.maximum);
    }
    return pairs;
}

std::vector<ScopeSample> scope(const Pairs& pairs) {
    std::vector<ScopeSample> samples;
    for (const auto& [minimum, maximum] : pairs) {
        samples.push_back({minimum, maximum});
    }
    return samples;
}

class OscilloscopeDataTest : public ReadoutTest {
protected:
    OscilloscopeDataTest() { init(data, over(block)); }

    // Two frames of two channels, sweep 5.
    void publishFirstSweep() {
        ASSERT_TRUE(block.publish(false, 2, 2, 5, scope({{-1, 1}, {-2, 2}, {-3, 3}, {-4, 4}})));
        data.beginFrame();
    }
    void expectFirstSweep() {
        EXPECT_EQ(data.getFrames(), 2);
        EXPECT_EQ(data.getChannels(), 2);
        EXPECT_EQ(data.getSequence(), 5);
        EXPECT_FALSE(data.getMode());
        EXPECT_EQ(samplesOf(data), (Pairs{{-1, 1}, {-2, 2}, {-3, 3}, {-4, 4}}));
    }

    OscilloscopeBlock block{5};
    LightweightOscilloscopeVisualizationData data;
};

TEST_F(OscilloscopeDataTest, StartsWithoutFramesOnOneChannel) {
    EXPECT_EQ(data.getFrames(), 0);
    EXPECT_EQ(data.getChannels(), 1);
    EXPECT_EQ(data.getSequence(), -1);
    EXPECT_FALSE(data.getMode());
    EXPECT_TRUE(data.getSamples().empty());
}

TEST_F(OscilloscopeDataTest, TakesAReadyBlockAndHandsItBackConsumed) {
    publishFirstSweep();
    expectFirstSweep();
    EXPECT_EQ(block.state(), OscilloscopeBlock::CONSUMED);
}

TEST_F(OscilloscopeDataTest, AnyNonZeroModeByteIsSet) {
    ASSERT_TRUE(block.publish(true, 1, 1, 0, scope({{0, 1}})));
    block.put<uint8_t>(1, 7);
    data.beginFrame();
    EXPECT_TRUE(data.getMode());
}

TEST_F(OscilloscopeDataTest, FramesZeroEmptiesTheSamples) {
    publishFirstSweep();
    ASSERT_TRUE(block.publish(false, 0, 2, 6, {}));
    data.beginFrame();
    EXPECT_EQ(data.getFrames(), 0);
    EXPECT_EQ(data.getSequence(), 6);
    EXPECT_TRUE(data.getSamples().empty());
}

class OscilloscopeStateTest : public OscilloscopeDataTest, public ::testing::WithParamInterface<uint8_t> {};

// The engine has not published (0) or the block is being read (3).
TEST_P(OscilloscopeStateTest, ABlockThatIsNotReadyIsLeftAlone) {
    publishFirstSweep();
    ASSERT_TRUE(block.publish(true, 1, 1, 9, scope({{0, 0}})));
    block.setState(GetParam());
    data.beginFrame();
    expectFirstSweep();
    EXPECT_EQ(block.state(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(States, OscilloscopeStateTest, ::testing::Values(0, 3, 1, 255));

struct HostileCounts {
    const char* name;
    int32_t frames;
    int32_t channels;
};

class HostileCountsTest : public OscilloscopeDataTest, public ::testing::WithParamInterface<HostileCounts> {};

// The block holds five samples. Its counts are consumed but not taken.
TEST_P(HostileCountsTest, AreRefusedAndTheLastBlockKept) {
    publishFirstSweep();
    ASSERT_TRUE(block.publish(true, GetParam().frames, GetParam().channels, 9, {}));
    data.beginFrame();
    expectFirstSweep();
    EXPECT_EQ(block.state(), OscilloscopeBlock::CONSUMED);
}

INSTANTIATE_TEST_SUITE_P(Counts, HostileCountsTest,
                         ::testing::Values(HostileCounts{"negativeFrames", -1, 2},
                                           HostileCounts{"negativeChannels", 2, -1},
                                           HostileCounts{"bothNegative", -2, -3},
                                           // Their product is 1 and 0.
                                           HostileCounts{"bothMinusOne", -1, -1},
                                           HostileCounts{"negativeFramesOfNoChannel", -5, 0},
                                           HostileCounts{"oneSampleTooMany", 3, 2},
                                           HostileCounts{"productBeyond32Bits", 65536, 65536},
                                           HostileCounts{"largest", INT_MAX, INT_MAX}),
                         [](const auto& info) { return info.param.name; });

TEST_F(OscilloscopeDataTest, ExactlyFullBlockIsTaken) {
    ASSERT_TRUE(block.publish(false, 5, 1, 0, scope({{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}})));
    data.beginFrame();
    EXPECT_EQ(samplesOf(data), (Pairs{{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}));
}

TEST_F(OscilloscopeDataTest, ABlockTooSmallForItsHeaderIsNotTouched) {
    EngineBlock tiny(19);
    tiny.put<uint8_t>(0, OscilloscopeBlock::READY);
    LightweightOscilloscopeVisualizationData readout;
    init(readout, over(tiny));
    readout.beginFrame();
    EXPECT_EQ(readout.getFrames(), 0);
    EXPECT_EQ(tiny.data()[0], OscilloscopeBlock::READY);
}

TEST_F(OscilloscopeDataTest, WithoutABlockNothingIsRead) {
    LightweightOscilloscopeVisualizationData readout;
    RenderCommandWriter operands;
    operands.i64(0).i32(1000);
    init(readout, operands);
    EXPECT_NO_THROW(readout.beginFrame());
    EXPECT_EQ(readout.getFrames(), 0);
}

}  // namespace
}  // namespace harlix::testing
