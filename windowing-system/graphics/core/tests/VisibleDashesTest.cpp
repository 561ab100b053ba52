// How much longer a stroke's dashes are drawn: never while each period of
// the part of the path that can show has a pixel of its own and their work
// stays within bounds.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "windowing-system/graphics/core/VisibleDashes.h"

namespace harlix::testing {
namespace {

using graphics::DASH_WORK_FLOOR;
using graphics::DASH_WORK_PER_PIXEL;
using graphics::DashesInView;

struct LengtheningCase {
    const char* name;
    DashesInView dashes;
    double factor;
};

constexpr double NO_NUMBER = std::numeric_limits<double>::quiet_NaN();

const LengtheningCase CASES[] = {
        // A thin line across a window, dashed 2 on and 2 off.
        {"ThinDashesAcrossAWindow", {480, 1920, 1920, 4}, 1},
        {"APeriodAPixelLong", {1920, 1920, 1920, 4}, 1},
        // Four periods to each pixel.
        {"FinerThanAPixel", {7680, 1920, 1920, 4}, 4},
        // A line as wide as the window, dashed a pixel on and off with butt
        // ends: each dash shows.
        {"WideDashesAPixelApart", {3000, 3000, 1920, 4}, 1},
        // Round ends of a line 1,000 pixels wide take a pen of 315 points:
        // 1,000 dashes of it overlap by the hundred where 100 pixels of the
        // path lie within the clip.
        {"RoundEndsFarWiderThanTheirPeriod",
         {1000, 3000, 100, 315},
         1000 * 315 / (DASH_WORK_FLOOR + DASH_WORK_PER_PIXEL * 100)},
        {"RoundEndsAsWideAsTheirPeriod", {10, 3000, 1920, 315}, 1},
        {"NothingShows", {0, 0, 0, 4}, 1},
        {"NoNumber", {NO_NUMBER, 100, 100, 4}, 1},
};

class DashLengtheningTest : public ::testing::TestWithParam<LengtheningCase> {};

TEST_P(DashLengtheningTest, LengthensOnlyBeyondTheBounds) {
    EXPECT_DOUBLE_EQ(graphics::dashLengthening(GetParam().dashes), GetParam().factor);
}

INSTANTIATE_TEST_SUITE_P(Dashes, DashLengtheningTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace harlix::testing
