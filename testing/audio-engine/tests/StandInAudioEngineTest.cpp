// The engine's stand-in: what it publishes for a known signal.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "audio-engine/StandInAudioEngine.h"

namespace harlix::testing {
namespace {

template <class T>
T at(EngineBlock& block, size_t offset) {
    T value;
    std::memcpy(&value, block.data() + offset, sizeof value);
    return value;
}

// frames of a sine on channel 0 and a constant on channel 1.
std::vector<float> sine(double frequency, double sampleRate, int frames, float amplitude, float constant) {
    std::vector<float> interleaved;
    for (int i = 0; i < frames; ++i) {
        interleaved.push_back(
                amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * i / sampleRate)));
        interleaved.push_back(constant);
    }
    return interleaved;
}

TEST(StandInAudioEngine, PublishesThePeakOfEachChannelWithANewCounter) {
    StandInAudioEngine engine({});
    engine.process(sine(1000, 48000, 480, 0.5f, -0.25f));
    engine.process(sine(1000, 48000, 480, 0.5f, -0.25f));
    EXPECT_EQ(at<int32_t>(engine.levels(), 0), 1);
    EXPECT_NEAR(at<float>(engine.levels(), 4), 0.5f, 1e-3);
    EXPECT_EQ(at<float>(engine.levels(), 8), 0.25f);
}

// 48 kHz over 4096 points: bin 64 is 750 Hz. The mix of the two channels
// halves the sine and adds half the constant to bin 0.
TEST(StandInAudioEngine, PublishesThePowerOfASineInItsBin) {
    StandInAudioEngineSettings settings;
    settings.log2SpectrumSize = 12;
    StandInAudioEngine engine(settings);
    engine.process(sine(750, 48000, 4096, 1.0f, 0.0f));
    const size_t bin64 = 4 + 64 * 4;
    EXPECT_NEAR(at<float>(engine.spectrum(), bin64), 0.25f, 1e-3);
    EXPECT_LT(at<float>(engine.spectrum(), bin64 + 3 * 4), 1e-6f);
}

TEST(StandInAudioEngine, SweepsGrowUntilFullThenStartWhereTheSignalRises) {
    StandInAudioEngineSettings settings;
    settings.channels = 1;
    settings.oscilloscopeFrames = 4;
    settings.samplesPerOscilloscopeFrame = 2;
    StandInAudioEngine engine(settings);
    OscilloscopeBlock& block = engine.oscilloscope();
    engine.process(std::vector<float>{0.1f, 0.2f, -0.3f, 0.4f});
    EXPECT_EQ(block.state(), OscilloscopeBlock::READY);
    EXPECT_EQ(at<int32_t>(block, 8), 2);   // frames
    EXPECT_EQ(at<int32_t>(block, 16), 0);  // sequence
    EXPECT_EQ(at<float>(block, 20), 0.1f);
    EXPECT_EQ(at<float>(block, 24), 0.2f);
    EXPECT_EQ(at<float>(block, 28), -0.3f);
    EXPECT_EQ(at<float>(block, 32), 0.4f);
    block.setState(OscilloscopeBlock::CONSUMED);
    // Two more frames fill the sweep; the next starts at the rise from -1 to 1.
    engine.process(std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, -1.0f, 1.0f, 0.25f});
    EXPECT_EQ(at<int32_t>(block, 8), 1);
    EXPECT_EQ(at<int32_t>(block, 16), 1);
    EXPECT_EQ(at<float>(block, 20), 0.25f);
    EXPECT_EQ(at<float>(block, 24), 1.0f);
}

TEST(StandInAudioEngine, RollingShowsTheNewestFramesOldestFirst) {
    StandInAudioEngineSettings settings;
    settings.channels = 1;
    settings.oscilloscopeFrames = 2;
    settings.rollingOscilloscope = true;
    StandInAudioEngine engine(settings);
    engine.process(std::vector<float>{1, 2, 3});
    OscilloscopeBlock& block = engine.oscilloscope();
    EXPECT_EQ(block.data()[1], 1);  // mode
    EXPECT_EQ(at<int32_t>(block, 8), 2);
    EXPECT_EQ(at<float>(block, 20), 2.0f);
    EXPECT_EQ(at<float>(block, 28), 3.0f);
}

struct RefusedCase {
    const char* name;
    int channels;
    int log2SpectrumSize;
    int oscilloscopeFrames;
    int samplesPerOscilloscopeFrame;
};

class RefusedSettingsTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedSettingsTest, AreRefusedBeforeAnythingRuns) {
    StandInAudioEngineSettings settings;
    settings.channels = GetParam().channels;
    settings.log2SpectrumSize = GetParam().log2SpectrumSize;
    settings.oscilloscopeFrames = GetParam().oscilloscopeFrames;
    settings.samplesPerOscilloscopeFrame = GetParam().samplesPerOscilloscopeFrame;
    EXPECT_THROW(StandInAudioEngine{settings}, std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(
        Settings, RefusedSettingsTest,
        ::testing::Values(RefusedCase{"noChannel", 0, 12, 512, 1},
                          RefusedCase{"negativeChannels", -2, 12, 512, 1},
                          RefusedCase{"noOscilloscopeFrame", 2, 12, 0, 1},
                          RefusedCase{"noSampleInAFrame", 2, 12, 512, 0},
                          RefusedCase{"negativeSpectrumSize", 2, -1, 512, 1},
                          RefusedCase{"spectrumSizeBeyondAnyShift", 2, 64, 512, 1},
                          // 4 + 4 x (2^29 + 1) bytes.
                          RefusedCase{"spectrumBlockBeyond32Bits", 2, 30, 512, 1},
                          // 2^28 samples: 20 + 2^31 bytes.
                          RefusedCase{"oscilloscopeBlockBeyond32Bits", 1 << 14, 12, 1 << 14, 1},
                          // 2^61 + 8 samples: 2^64 + 84 bytes, 84 once wrapped round in 64 bits.
                          RefusedCase{"oscilloscopeBlockBeyond64Bits", 2147352580, 12, 1073807362, 1}),
        [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace harlix::testing
