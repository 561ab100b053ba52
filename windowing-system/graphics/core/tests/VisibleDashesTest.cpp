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

// Fields: periods and pixels where the stroke can show, periods and pixels
// along all the path walked, pixels within the clip, work of a period.
const LengtheningCase CASES[] = {
        // A thin line across a window, dashed 2 on and 2 off.
        {"ThinDashesAcrossAWindow", {480, 1920, 480, 1920, 1920, 4}, 1},
        {"APeriodAPixelLong", {1920, 1920, 5000, 5000, 1920, 4}, 1},
        // Four periods to each pixel.
        {"FinerThanAPixel", {7680, 1920, 7680, 1920, 1920, 4}, 4},
        // Along the box's edge, beyond what shows, a transform that squashes
        // one way packs ten million periods into 100,000 pixels.
        {"FinerThanAPixelBeyondWhatShows", {10, 1920, 1e7, 1e5, 1920, 4}, 100},
        // Each of 1,000 periods of a line 1,000 pixels wide crosses as many
        // rows: far more work than the bound allows round a 100-pixel path
        // within the clip.
        {"WideDashesOverlapping",
         {1000, 3000, 1000, 3000, 100, 2001},
         1000 * 2001 / (DASH_WORK_FLOOR + DASH_WORK_PER_PIXEL * 100)},
        {"WideDashesAsLongAsTheLineIsWide", {10, 3000, 10, 3000, 1920, 2001}, 1},
        // Round ends of a line 30 pixels wide take a pen of 54 points: dashes
        // of it 40 pixels apart along 1,000 pixels of a window stay.
        {"RoundEndsAsWideAsTheirPeriod", {25, 1000, 25, 1000, 1000, 1 + 62 + 54}, 1},
        {"NothingShows", {0, 0, 0, 0, 0, 4}, 1},
        {"NoNumber", {NO_NUMBER, 100, NO_NUMBER, 100, 100, 4}, 1},
};

class DashLengtheningTest : public ::testing::TestWithParam<LengtheningCase> {};

TEST_P(DashLengtheningTest, LengthensOnlyBeyondTheBounds) {
    EXPECT_DOUBLE_EQ(graphics::dashLengthening(GetParam().dashes), GetParam().factor);
}

INSTANTIATE_TEST_SUITE_P(Dashes, DashLengtheningTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

struct OverworkCase {
    const char* name;
    double lineWidth;
    double period;
    bool roundEnds;
    bool mayOverwork;
};

// On a target 1,920 pixels across.
const OverworkCase OVERWORK_CASES[] = {
        {"ThinLineFineDashes", 1, 1, false, false},
        {"LineAsWideAsTheTargetDashedAPixelApart", 1920, 1, false, false},
        {"LineWiderThanTheTarget", 1921, 4000, false, true},
        {"RoundEndsAsWideAsThirtyTwoPeriods", 64, 2, true, false},
        {"RoundEndsWiderThanThirtyTwoPeriods", 1000, 1, true, true},
        {"WidthThatIsNoNumber", NO_NUMBER, 1, false, true},
};

class DashOverworkTest : public ::testing::TestWithParam<OverworkCase> {};

TEST_P(DashOverworkTest, BoundsOnlyLinesWiderThanTheTargetOrRoundEndsOverlappingMany) {
    const OverworkCase& c = GetParam();
    EXPECT_EQ(graphics::dashesMayOverwork(c.lineWidth, c.period, c.roundEnds, 1920), c.mayOverwork);
}

INSTANTIATE_TEST_SUITE_P(Dashes, DashOverworkTest, ::testing::ValuesIn(OVERWORK_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace harlix::testing
