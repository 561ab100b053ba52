// Spectrum bins resampled to values per semitone, and how many values per
// semitone a sonogram's rows take.
//
// With 440 bins at a sample rate of 880 bin b is b Hz. Note k's frequency is
// 440 x 2^((k - 69) / 12); below note 14 a semitone is less than one bin and
// the value is interpolated between the neighbouring bins; from there on it
// is the largest bin from note k - 0.5 to note k + 0.5.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "trundo/app/gui/graphics-extensions/SpectrumResampling.h"

namespace harlix::gui {
namespace {

// Every value, one after another.
std::vector<float> resample(const std::vector<float>& in, int bps, double sampleRate) {
    const SemitoneSpectrum semitones(in, bps, sampleRate);
    std::vector<float> out;
    for (int64_t k = 0; k < semitones.size(); ++k) {
        out.push_back(semitones[k]);
    }
    return out;
}

// The Nyquist frequency 24,000 Hz is note 138.23: notes 0 to 137, four values each.
TEST(SpectrumResampling, CountsBpsValuesPerSemitoneUpToTheNyquistNote) {
    EXPECT_EQ(resample(std::vector<float>(8193, 1.0f), 4, 48000).size(), 552u);
    EXPECT_EQ(resample(std::vector<float>(440, 1.0f), 1, 880).size(), 69u);
}

TEST(SpectrumResampling, TakesTheLargestBinOfAWideStep) {
    std::vector<float> bins(440, 0.0f);
    bins[330] = 1;
    const std::vector<float> out = resample(bins, 1, 880);
    for (size_t k = 0; k < out.size(); ++k) {
        EXPECT_EQ(out[k], k == 64 ? 1.0f : 0.0f) << "note " << k;
    }
}

// A ramp (bin b holds b): an interpolated value is the note's position among
// the bins, its frequency; a wide step's is its highest bin.
TEST(SpectrumResampling, InterpolatesBetweenTheBinsOfANarrowStep) {
    std::vector<float> ramp(440);
    for (size_t b = 0; b < ramp.size(); ++b) {
        ramp[b] = static_cast<float>(b);
    }
    const std::vector<float> out = resample(ramp, 1, 880);
    EXPECT_NEAR(out[12], 16.3516f, 1e-3);  // 440 x 2^(-57/12)
    EXPECT_EQ(out[64], 339.0f);            // bins 320 to 339
}

TEST(SpectrumResampling, ASingleBinGivesItsValueEverywhere) {
    const std::vector<float> out = resample({3.0f}, 1, 880);
    ASSERT_EQ(out.size(), 69u);
    for (float value : out) {
        EXPECT_EQ(value, 3.0f);
    }
}

struct WalkCase {
    const char* name;
    std::vector<int64_t> reads;
};

class SemitoneWalkTest : public ::testing::TestWithParam<WalkCase> {};

// Bins of no order, so that a value taken from the wrong step, the largest bin
// of a wide one or the interpolation of a narrow one, differs.
TEST_P(SemitoneWalkTest, ReadsTheValuesOfRandomAccess) {
    std::vector<float> bins(8193);
    for (size_t b = 0; b < bins.size(); ++b) {
        bins[b] = static_cast<float>(b * 7919 % 101);
    }
    const SemitoneSpectrum spectrum(bins, 4, 48000);
    SemitoneSpectrum::Walk walk(spectrum);
    for (int64_t k : GetParam().reads) {
        ASSERT_EQ(walk[k], spectrum[k]) << "value " << k;
    }
}

// At 48,000 Hz a step of a quarter semitone spans more than one of the bins,
// 2.93 Hz apart, from 201.5 Hz on: from value 223 (note 55.75) on. The reads
// cross there.
INSTANTIATE_TEST_SUITE_P(Reads, SemitoneWalkTest,
                         ::testing::Values(WalkCase{"everyValue",
                                                    {0, 1, 2, 3, 220, 221, 222, 223, 224, 225, 551}},
                                           WalkCase{"repeated", {0, 0, 1, 1, 221, 222, 222, 223, 223, 224}},
                                           WalkCase{"skipping", {2, 5, 216, 218, 220, 222, 224, 300, 551}},
                                           WalkCase{"backwards", {224, 223, 222, 220, 3, 1, 0}}),
                         [](const auto& info) { return info.param.name; });

struct EmptyCase {
    const char* name;
    size_t bins;
    double sampleRate;
};

class EmptyResamplingTest : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(EmptyResamplingTest, GivesNoValues) {
    EXPECT_TRUE(resample(std::vector<float>(GetParam().bins, 1.0f), 1, GetParam().sampleRate).empty());
}

// 16 Hz: the Nyquist frequency 8 Hz lies below MIDI note 0.
INSTANTIATE_TEST_SUITE_P(
        Empty, EmptyResamplingTest,
        ::testing::Values(EmptyCase{"noBins", 0, 48000}, EmptyCase{"nyquistBelowTheFirstNote", 16, 16},
                          EmptyCase{"zeroSampleRate", 16, 0}, EmptyCase{"negativeSampleRate", 16, -48000},
                          EmptyCase{"infiniteSampleRate", 16, INFINITY}, EmptyCase{"nanSampleRate", 16, NAN}),
        [](const auto& info) { return info.param.name; });

struct DensityCase {
    const char* name;
    int rows;
    double semitoneSpan;
    int valuesPerSemitone;
};

class ValuesPerSemitoneTest : public ::testing::TestWithParam<DensityCase> {};

TEST_P(ValuesPerSemitoneTest, GiveEveryRowAValue) {
    EXPECT_EQ(valuesPerSemitone(GetParam().rows, GetParam().semitoneSpan), GetParam().valuesPerSemitone);
}

INSTANTIATE_TEST_SUITE_P(Densities, ValuesPerSemitoneTest,
                         ::testing::Values(DensityCase{"roundedUp", 200, 64, 4},  // 3.125
                                           DensityCase{"whole", 8, 8, 1},
                                           DensityCase{"moreSemitonesThanRows", 100, 200, 1},
                                           // 3.000000000015 is 3 in single precision.
                                           DensityCase{"roundedToSinglePrecisionFirst", 6, 1.99999999999, 3},
                                           DensityCase{"noSpanTakesOneValuePerRow", 10, 0, 10}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace harlix::gui
