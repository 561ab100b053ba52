// Dashes lengthened for a stroke whose path they would cut into more periods
// than cairo can walk in a frame, the tolerance raised for one whose curves
// cairo would flatten into more lines, and both left alone otherwise.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "PixelImage.h"
#include "process/DoneInChild.h"
#include "windowing-system/graphics/cairo/BoundedDashes.h"
#include "windowing-system/graphics/cairo/CairoNativeGraphicsOutput.h"

namespace harlix::testing {
namespace {

using graphics::BoundedDashes;

constexpr double MAX_PERIODS = graphics::NativeRenderCommandGraphicsOutput::MAX_DASH_PERIODS;

struct DashCase {
    const char* name;
    // The transform and the path, as cairo calls.
    std::function<void(cairo_t*)> path;
    std::vector<double> dashes;
    double offset;
    std::vector<double> expectedDashes;
    double expectedOffset;
};

void lineAlongX(cairo_t* cr, double length) {
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, length, 0);
}

// A circle of radius 4 MAX_PERIODS is 8 pi MAX_PERIODS long; cut into
// MAX_PERIODS periods, each is 4 pi times as long as one of 2.
constexpr double FOUR_PI = 4 * std::numbers::pi;

const DashCase CASES[] = {
        {"FewerPeriodsThanTheBound", [](cairo_t* cr) { lineAlongX(cr, 100); }, {1, 1}, 0.5, {1, 1}, 0.5},
        {"ExactlyTheBound", [](cairo_t* cr) { lineAlongX(cr, 2 * MAX_PERIODS); }, {1, 1}, 0.5, {1, 1}, 0.5},
        {"TwiceTheBound", [](cairo_t* cr) { lineAlongX(cr, 4 * MAX_PERIODS); }, {1, 1}, 0.5, {2, 2}, 1},
        // cairo repeats an odd list: {1} is one unit on, one off.
        {"AnOddListTwiceOver", [](cairo_t* cr) { lineAlongX(cr, 4 * MAX_PERIODS); }, {1}, 0, {2}, 0},
        {"EverySideOfAClosedPath",
         [](cairo_t* cr) { cairo_rectangle(cr, 0, 0, 2 * MAX_PERIODS, 2 * MAX_PERIODS); },
         {3, 1},
         0,
         {6, 2},
         0},
        {"CurvesAsFlattened",
         [](cairo_t* cr) {
             cairo_new_sub_path(cr);
             cairo_arc(cr, 0, 0, 4 * MAX_PERIODS, 0, 2 * std::numbers::pi);
         },
         {1, 1},
         0,
         {FOUR_PI, FOUR_PI},
         0},
        // 30 pixels long, the line is 30 million units long: 7.5 million
        // periods of 4, lengthened until each is a pixel long.
        {"ShrunkAMillionTimesAlongTheLine",
         [](cairo_t* cr) {
             cairo_scale(cr, 1e-6, 1);
             lineAlongX(cr, 3e7);
         },
         {1, 3},
         2,
         {3e7 / (4 * 30), 3 * 3e7 / (4 * 30)},
         2 * 3e7 / (4 * 30)},
        // Made before the translation, the line lies 1e70 units from the
        // origin of user space, where its points read back as one.
        {"UnderATranslationFarBeyondThePath",
         [](cairo_t* cr) {
             lineAlongX(cr, 4 * MAX_PERIODS);
             cairo_translate(cr, 1e70, 0);
         },
         {1, 1},
         0.5,
         {2, 2},
         1},
        // The dashes of a line 64 pixels wide cross 64 rows each: no more
        // than 256 periods, where 512 run along the line.
        {"ALineSixtyFourPixelsWide",
         [](cairo_t* cr) {
             cairo_set_line_width(cr, 64);
             lineAlongX(cr, 1024);
         },
         {1, 1},
         0.5,
         {2, 2},
         1},
        // No dash crosses more rows than the target has: 128 periods at most.
        {"ALineWiderThanTheTargetIsHigh",
         [](cairo_t* cr) {
             cairo_set_line_width(cr, 1e6);
             lineAlongX(cr, 1024);
         },
         {1, 1},
         0.5,
         {4, 4},
         2},
        {"NoDashes", [](cairo_t* cr) { lineAlongX(cr, 1e9); }, {}, 0, {}, 0},
};

std::vector<double> dashesOf(cairo_t* cr, double& offset) {
    std::vector<double> dashes(static_cast<size_t>(cairo_get_dash_count(cr)));
    cairo_get_dash(cr, dashes.data(), &offset);
    return dashes;
}

void expectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        // A flattened circle is a little shorter than a round one.
        EXPECT_NEAR(actual[i], expected[i], expected[i] * 1e-6) << i;
    }
}

class BoundedDashesTest : public ::testing::TestWithParam<DashCase> {};

// Shows as many pixels as the bound allows periods.
constexpr int SHOWN_SIDE = 128;

TEST_P(BoundedDashesTest, LengthensDashesOnlyBeyondTheBoundAndGivesThemBack) {
    static_assert(SHOWN_SIDE * SHOWN_SIDE == MAX_PERIODS);
    const DashCase& c = GetParam();
    PixelImage image(SHOWN_SIDE, SHOWN_SIDE);
    cairo_t* cr = cairo_create(image.surface);
    cairo_set_line_width(cr, 1);
    c.path(cr);
    cairo_set_dash(cr, c.dashes.data(), static_cast<int>(c.dashes.size()), c.offset);
    {
        const BoundedDashes bounded(cr);
        double offset = 0;
        expectNear(dashesOf(cr, offset), c.expectedDashes);
        EXPECT_NEAR(offset, c.expectedOffset, c.expectedOffset * 1e-6);
    }
    double offset = 0;
    EXPECT_EQ(dashesOf(cr, offset), c.dashes);
    EXPECT_EQ(offset, c.offset);
    cairo_destroy(cr);
}

INSTANTIATE_TEST_SUITE_P(Paths, BoundedDashesTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

struct ToleranceCase {
    const char* name;
    int curves;
    double lineWidth;
    double tolerance;
    double expectedTolerance;
};

// Each curve bulges three million pixels (to within a hundred): cairo makes
// sqrt(3e6 / t) lines of it at tolerance t. Twenty take n lines at
// t = 3e6 (20 / n)^2.
constexpr double BULGE = 3e6;
constexpr double twentyCurvesIn(double lines) {
    return BULGE * (20 / lines) * (20 / lines);
}

// The target of 1024 x 512 pixels lets a line a pixel wide take all of
// MAX_CURVE_LINES, one 64 pixels wide 8192 lines, and one wider than the
// target is high 1024.
constexpr int TARGET_WIDTH = 1024;
constexpr int TARGET_HEIGHT = 512;

const ToleranceCase TOLERANCES[] = {
        {"TwentyCurvesAtTheFinestTolerance", 20, 1, 1.0 / 256,
         twentyCurvesIn(BoundedDashes::MAX_CURVE_LINES)},
        {"TwentyCurvesAtACoarseTolerance", 20, 1, 1, 1},
        {"FewCurvesAtTheFinestTolerance", 4, 1, 1.0 / 256, 1.0 / 256},
        {"TwentyCurvesOfALineSixtyFourPixelsWide", 20, 64, 1, twentyCurvesIn(8192)},
        {"TwentyCurvesOfALineWiderThanTheTargetIsHigh", 20, 1e4, 1, twentyCurvesIn(1024)},
        // 4 sqrt(3e6) lines, about 6,928.
        {"FewCurvesOfALineSixtyFourPixelsWide", 4, 64, 1, 1},
};

class DashedCurvesToleranceTest : public ::testing::TestWithParam<ToleranceCase> {};

TEST_P(DashedCurvesToleranceTest, IsRaisedOnlyBeyondTheBoundAndGivenBack) {
    const ToleranceCase& c = GetParam();
    PixelImage image(TARGET_WIDTH, TARGET_HEIGHT);
    cairo_t* cr = cairo_create(image.surface);
    cairo_set_line_width(cr, c.lineWidth);
    cairo_set_tolerance(cr, c.tolerance);
    cairo_move_to(cr, -4e6, 90);
    for (int i = 0; i < c.curves; i += 2) {
        cairo_curve_to(cr, 2e6, 90 - BULGE, -2e6, 90 + BULGE, 4e6, 90);
        cairo_curve_to(cr, -2e6, 90 - BULGE, 2e6, 90 + BULGE, -4e6, 90);
    }
    const double dashes[] = {5e6, 5e6};
    cairo_set_dash(cr, dashes, 2, 0);
    {
        const BoundedDashes bounded(cr);
        EXPECT_NEAR(cairo_get_tolerance(cr), c.expectedTolerance, c.expectedTolerance * 1e-3);
    }
    EXPECT_EQ(cairo_get_tolerance(cr), c.tolerance);
    cairo_destroy(cr);
}

INSTANTIATE_TEST_SUITE_P(Curves, DashedCurvesToleranceTest, ::testing::ValuesIn(TOLERANCES),
                         [](const auto& info) { return std::string(info.param.name); });

// A line across the 16 x 2 pixels of the target, 128 units long and 2 wide,
// dashed one unit on and one off: each dash crosses both rows, and 64
// periods are four times the 16 that the target's 32 pixels allow, so the
// output strokes it four on and four off, clipped or not (a clip of 4 x 2
// pixels would otherwise lengthen them far more). It starts a multiple of
// eight units left of the image, so a dash starts at its left edge.
class TargetDashesTest : public ::testing::TestWithParam<bool> {};

TEST_P(TargetDashesTest, TheOutputStrokesWithNoMorePeriodsThanTheTargetHasPixels) {
    const bool clipped = GetParam();
    constexpr uint32_t BLACK = 0xFF000000;
    constexpr uint32_t WHITE = 0xFFFFFFFF;
    PixelImage image(16, 2, BLACK);
    graphics::CairoNativeGraphicsOutput output(image.surface);
    if (clipped) {
        output.rectangle(8, 0, 4, 2);
        output.clip();
    }
    const double dashes[] = {1, 1};
    output.setDash(dashes, 2, 0);
    output.setLineWidth(2);
    output.setAntiAliasMode(CAIRO_ANTIALIAS_NONE);
    output.doSetColor(graphics::NativeRenderCommandColor::fromARGB(WHITE));
    output.moveTo(16 - 128, 1);
    output.lineTo(16, 1);
    output.stroke();

    const std::string row = clipped ? "........####...." : "####....####....";
    EXPECT_EQ(image.map(WHITE, BLACK), (std::vector<std::string>{row, row}));
}

INSTANTIATE_TEST_SUITE_P(Clips, TargetDashesTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Clipped" : "Whole"; });

// A dashed circle round the target's corner, so wide that it covers the
// target: each of its 768 dashes, and each of the two thousand lines cairo
// makes of it, crossed every row of the target, and a stroke took cairo
// 9 ms. The dashes start along the x axis, over the target's top row.
TEST(WideDashedCircleDeathTest, IsDrawnAtOnce) {
    expectDoneInChild(2, [] {
        PixelImage image(32, 24, 0xFF000000);
        graphics::CairoNativeGraphicsOutput output(image.surface);
        output.doSetColor({1, 0, 0, 1});
        output.setTolerance(0.128);
        const double dashes[] = {471, 471};
        output.setDash(dashes, 2, 0);
        output.arc(0, 0, 115154, 0, 2 * std::numbers::pi);
        output.setLineWidth(232994);
        for (int i = 0; i < 1000; ++i) {
            output.strokePreserve();
        }
        return image.pixels()[20] == 0xFFFF0000;
    });
}

}  // namespace
}  // namespace harlix::testing
