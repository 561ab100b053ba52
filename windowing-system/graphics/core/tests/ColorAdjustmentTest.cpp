// Colour decoding and the colour adjustment of outputs (commands 7, 8, 27).

#include <gtest/gtest.h>

#include <cmath>

#include "ExecutorFixture.h"

namespace harlix::testing {
namespace {

using graphics::NativeRenderCommandColor;

// The bytes run alpha, red, green, blue from the top: 0x33 is 51, and 51 / 255 is 0.2. The product
// is taken in double and then narrowed, which the exact comparisons rely on.
TEST(NativeRenderCommandColor, EachByteTimesOneOver255) {
    const NativeRenderCommandColor colour = NativeRenderCommandColor::fromARGB(0x80FF0033);
    EXPECT_EQ(colour.r, 1.0f);
    EXPECT_EQ(colour.g, 0.0f);
    EXPECT_EQ(colour.b, 0.2f);
    EXPECT_EQ(colour.a, static_cast<float>(128 * (1.0 / 255)));
}

// One row of the table below. The name becomes part of the test's name, so it has to be unique and
// made of letters, digits or underscores.
struct AdjustmentCase {
    const char* name;
    float midtones;
    float blacklevel;
    float channel;
    float expected;
};

class ColorAdjustmentTest : public ::testing::TestWithParam<AdjustmentCase> {};

// The expected values follow ((c - 1) * (midtones * c) + c) * (1 - blacklevel) + blacklevel, held
// to 0..1. For midtones 0.5 and c 0.5 that is -0.5 * 0.25 + 0.5 = 0.375.
TEST_P(ColorAdjustmentTest, MapsAChannel) {
    RecordingGraphicsOutput output(customResourceLog(), "out");
    output.setColorAdjustment(GetParam().midtones, GetParam().blacklevel);
    EXPECT_FLOAT_EQ(output.adjustColorChannel(GetParam().channel), GetParam().expected);
}

// An infinite result is clamped like any other, but one that is NaN leaves the channel as it came,
// whichever setting caused it.
INSTANTIATE_TEST_SUITE_P(
        Channels, ColorAdjustmentTest,
        ::testing::Values(AdjustmentCase{"neutralKeepsBlack", 0, 0, 0, 0},
                          AdjustmentCase{"neutralKeepsMidtones", 0, 0, 0.3f, 0.3f},
                          AdjustmentCase{"blacklevelLiftsBlack", 0, 0.05f, 0, 0.05f},
                          AdjustmentCase{"blacklevelKeepsWhite", 0, 0.05f, 1, 1},
                          AdjustmentCase{"midtonesDarken", 0.5f, 0, 0.5f, 0.375f},
                          AdjustmentCase{"midtonesKeepWhite", 0.5f, 0, 1, 1},
                          // ((0.5 - 1) * (-4 * 0.5) + 0.5) = 1.5
                          AdjustmentCase{"clampedToOne", -4, 0, 0.5f, 1},
                          // ((0.5 - 1) * (5 * 0.5) + 0.5) = -0.75
                          AdjustmentCase{"clampedToZero", 5, 0, 0.5f, 0},
                          AdjustmentCase{"midtonesNoNumberLeaveTheChannel", NAN, 0, 0.3f, 0.3f},
                          AdjustmentCase{"blacklevelNoNumberLeavesTheChannel", 0, NAN, 0.3f, 0.3f},
                          // (0 - 1) * (inf * 0) is no number
                          AdjustmentCase{"infiniteMidtonesLeaveBlack", INFINITY, 0, 0, 0},
                          // (0.5 - 1) * (-inf * 0.5) + 0.5 is infinite
                          AdjustmentCase{"infiniteMidtonesClampedToOne", -INFINITY, 0, 0.5f, 1}),
        [](const auto& info) { return info.param.name; });

// An output that keeps the colours it is given.
class ColourCapture : public RecordingGraphicsOutput {
public:
    using RecordingGraphicsOutput::RecordingGraphicsOutput;
    // Colours are kept in the order they arrive, after any adjustment, so a test can tell commands
    // apart by index.
    void doSetColor(const Color& colour) override { colours.push_back(colour); }
    std::vector<Color> colours;
};

// Registers the capturing output as resource 30 and selects it in a stream of its own. The tests
// rely on that selection lasting into their later runs.
class ColorCommandsTest : public ExecutorTest {
protected:
    ColorCommandsTest() : capture(new ColourCapture(log, "capture")) {
        executor.registerResource(30, capture);
        RenderCommandWriter select;
        select.setGraphicsOutput(30);
        run(select);
    }
    ColourCapture* capture;
};

// Both values are neutral at 50. Midtones run against their value, 0 giving 0.5, while the black
// level rises with it, 100 giving 0.05. The second run shows that a later setting replaces the
// earlier one.
TEST_F(ColorCommandsTest, SetColorAdjustmentScalesItsTwoValues) {
    RenderCommandWriter writer;
    writer.setColorAdjustment(0, 100);
    run(writer);
    EXPECT_FLOAT_EQ(capture->getMidtones(), 0.5f);
    EXPECT_FLOAT_EQ(capture->getBlacklevel(), 0.05f);
    writer.setColorAdjustment(50, 50);
    run(writer);
    EXPECT_EQ(capture->getMidtones(), 0.0f);
    EXPECT_EQ(capture->getBlacklevel(), 0.0f);
}

// 0xCC3300FF is alpha 0.8, red 0.2, green 0 and blue 1. Sending the same colour through both
// commands under one adjustment shows that the exact one bypasses it.
TEST_F(ColorCommandsTest, OnlyTheAdjustedColourCommandAdjustsAndAlphaStays) {
    RenderCommandWriter writer;
    writer.setColorAdjustment(0, 100).setAdjustedColor(0xCC3300FF).setExactColor(0xCC3300FF);
    run(writer);
    // Stops the test here if a colour is missing, since the lines below index both.
    ASSERT_EQ(capture->colours.size(), 2u);
    // k = 0.5, m = 0.05: ((c - 1) * 0.5c + c) * 0.95 + 0.05; 0.2 gives 0.164.
    const NativeRenderCommandColor adjusted = capture->colours[0];
    EXPECT_FLOAT_EQ(adjusted.r, 0.164f);
    EXPECT_FLOAT_EQ(adjusted.g, 0.05f);
    EXPECT_FLOAT_EQ(adjusted.b, 1.0f);
    EXPECT_FLOAT_EQ(adjusted.a, 0.8f);
    EXPECT_EQ(capture->colours[1], NativeRenderCommandColor::fromARGB(0xCC3300FF));
}

}  // namespace
}  // namespace harlix::testing
