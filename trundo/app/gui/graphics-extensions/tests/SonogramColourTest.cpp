// The colour of a sonogram pixel: the shaped level is the brightness and the
// alpha byte; the mix of the low and high colours gives hue and saturation.

#include <gtest/gtest.h>

#include <cmath>

#include "trundo/app/gui/graphics-extensions/SonogramColour.h"

namespace harlix::gui {
namespace {

using graphics::NativeRenderCommandColor;

struct ColourCase {
    const char* name;
    float level;
    uint32_t low;
    uint32_t high;
    uint32_t pixel;  // worked out through hue, saturation and value
};

class SonogramColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(SonogramColourTest, PacksTheLevelAndTheMixedHue) {
    const SonogramColour colour =
            colourOfLevel(GetParam().level, NativeRenderCommandColor::fromARGB(GetParam().low),
                          NativeRenderCommandColor::fromARGB(GetParam().high));
    EXPECT_EQ(packPixel(colour), GetParam().pixel);
}

INSTANTIATE_TEST_SUITE_P(
        Colours, SonogramColourTest,
        ::testing::Values(ColourCase{"red", 1, 0xFF000000, 0xFFFF0000, 0xFFFF0000},
                          ColourCase{"green", 1, 0xFF000000, 0xFF00FF00, 0xFF00FF00},
                          ColourCase{"blue", 1, 0xFF000000, 0xFF0000FF, 0xFF0000FF},
                          ColourCase{"yellow", 1, 0xFF000000, 0xFFFFFF00, 0xFFFFFF00},
                          ColourCase{"magenta", 1, 0xFF000000, 0xFFFF00FF, 0xFFFF00FF},
                          // The mix is (0.25, 0, 0): pure red at brightness 0.5.
                          ColourCase{"halfRed", 0.5f, 0xFF000000, 0xFFFF0000, 0x7F7F0000},
                          // The mix (0.25, 0, 0.75) has hue 260: (0.5 x 1/3, 0, 0.5).
                          ColourCase{"halfwayFromBlueToRed", 0.5f, 0xFF0000FF, 0xFFFF0000, 0x7F2A007F},
                          // The mix 0.49 x (0.4, 1, 0) has hue 96, sector 1: at brightness
                          // 0.7, (0.7 x (1 - 0.6), 0.7, 0).
                          ColourCase{"yellowishGreen", 0.7f, 0xFF000000, 0xFF66FF00, 0xB247B200},
                          // The dark blue (8, 16, 48) has hue 228, sector 3, and saturation
                          // 5/6: at brightness 0.7, (0.7 / 6, 0.7 / 3, 0.7).
                          ColourCase{"darkBlue", 0.7f, 0xFF081030, 0xFF000000, 0xB21D3BB2},
                          ColourCase{"greyIsTheLevel", 0.5f, 0xFFFFFFFF, 0xFFFFFFFF, 0x7F7F7F7F},
                          ColourCase{"levelZeroIsBlack", 0, 0xFF000000, 0xFFFFFFFF, 0},
                          ColourCase{"aLevelAboveOneIsFull", 2, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
                          ColourCase{"noLevelIsBlack", NAN, 0xFF000000, 0xFFFF0000, 0}),
        [](const auto& info) { return info.param.name; });

TEST(SonogramColourInterpolation, GoesComponentByComponent) {
    const SonogramColour from{0, 1, 0.5f, 0};
    const SonogramColour to{1, 0, 0.5f, 1};
    EXPECT_EQ(interpolate(from, to, 0.5f), (SonogramColour{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(interpolate(from, to, 1), to);
}

}  // namespace
}  // namespace harlix::gui
