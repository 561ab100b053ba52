// Lines wider than they need to be to reach every pixel of the target from
// the path narrowed to that width, covering the same pixels, and left alone
// otherwise.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "DoneInChild.h"
#include "PixelImage.h"
#include "windowing-system/graphics/cairo/BoundedLineWidth.h"
#include "windowing-system/graphics/cairo/CairoNativeGraphicsOutput.h"

namespace harlix::testing {
namespace {

using graphics::BoundedLineWidth;

constexpr double MARGIN = BoundedLineWidth::MARGIN_PIXELS;
constexpr double FAR_WIDER = 8589934592;

// On an 8 x 8 target, the line from (2, 3) to (6, 3) lies at most 2 pixels
// along x and 5 along y from a corner, (0, 8) or (8, 8).
const double WIDEST = 2 * (std::hypot(2, 5) + MARGIN);

struct WidthCase {
    const char* name;
    // The transform, the style and any subpath before the line.
    std::function<void(cairo_t*)> setUp;
    double width;
    double expectedWidth;
};

void dashedWithRoundCaps(cairo_t* cr) {
    const double dashes[] = {1, 1};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

const WidthCase CASES[] = {
        {"Narrow", [](cairo_t*) {}, 10, 10},
        {"ExactlyAsWideAsNeeded", [](cairo_t*) {}, WIDEST, WIDEST},
        {"FarWider", [](cairo_t*) {}, FAR_WIDER, WIDEST},
        // The line runs from (4, 1.5) to (12, 1.5) on the target, 4 pixels
        // along x and 6.5 along y from (0, 8); a unit along y, the direction
        // stretched least, is half a pixel.
        {"ScaledUnevenly", [](cairo_t* cr) { cairo_scale(cr, 2, 0.5); }, FAR_WIDER,
         2 * (std::hypot(4, 6.5) + MARGIN) / 0.5},
        // The line runs from (-12, 8) to (-12, 24) on the target, 20 pixels
        // along x and 8 along y from (8, 0).
        {"TurnedAndScaled",
         [](cairo_t* cr) {
             cairo_rotate(cr, std::numbers::pi / 2);
             cairo_scale(cr, 4, 4);
         },
         FAR_WIDER, 2 * (std::hypot(20, 8) + MARGIN) / 4},
        {"FarFromTheTarget", [](cairo_t* cr) { cairo_translate(cr, 1e6, 0); }, FAR_WIDER,
         2 * (std::hypot(1e6 + 2, 5) + MARGIN)},
        // Caps at the ends of dashes along the line: a pixel lies no farther
        // from the nearest end of a dash than from the line, and half the
        // longest dash or gap more.
        {"DashedWithRoundCaps", dashedWithRoundCaps, FAR_WIDER, 2 * (std::hypot(2, 5) + 0.5 + MARGIN)},
        // A subpath of a point alone, a million pixels away, is drawn as a
        // dot with round caps, and not at all with butt ends.
        {"ADotFarAwayWithButtEnds",
         [](cairo_t* cr) {
             cairo_move_to(cr, 1e6, 3);
             cairo_close_path(cr);
         },
         FAR_WIDER, WIDEST},
        {"ADotFarAwayWithRoundCaps",
         [](cairo_t* cr) {
             cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
             cairo_move_to(cr, 1e6, 3);
             cairo_close_path(cr);
         },
         FAR_WIDER, 2 * (std::hypot(1e6, 5) + MARGIN)},
};

class BoundedLineWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(BoundedLineWidthTest, NarrowsOnlyLinesWiderThanTheTargetNeedsAndGivesTheWidthBack) {
    const WidthCase& c = GetParam();
    PixelImage image(8, 8);
    cairo_t* cr = cairo_create(image.surface);
    c.setUp(cr);
    cairo_move_to(cr, 2, 3);
    cairo_line_to(cr, 6, 3);
    cairo_set_line_width(cr, c.width);
    {
        const BoundedLineWidth bounded(cr, c.width);
        EXPECT_NEAR(cairo_get_line_width(cr), c.expectedWidth, c.expectedWidth * 1e-12);
    }
    EXPECT_EQ(cairo_get_line_width(cr), c.width);
    cairo_destroy(cr);
}

INSTANTIATE_TEST_SUITE_P(Widths, BoundedLineWidthTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A line with butt ends, whole and dashed, covers a strip across the target
// as wide as the line is long where it passes, wherever its sides are.
struct StripCase {
    const char* name;
    std::vector<double> dashes;
    // Where the line from (10, 2) ends.
    double endX;
    double endY;
    // cairo rounds the corners of the outline to its 1/256 pixel, so a
    // slanted butt end, run between corners thousands of pixels apart or
    // tens, crosses a pixel a fraction of that apart.
    int levelsApart;
};

const StripCase STRIPS[] = {
        {"Whole", {}, 20, 2, 0},
        {"Dashed", {1, 1}, 20, 2, 0},
        // Thousands of pixels long, it passes at most 23 pixels from the
        // target's corners.
        {"ReachingFarOut", {}, 20, 4000, 8},
};

class NarrowedLineTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(NarrowedLineTest, CoversTheTargetPixelsOfTheWideOne) {
    constexpr double WIDE = 5000;
    const StripCase& strip = GetParam();
    const auto stroke = [&strip](bool bounded) {
        PixelImage image(32, 24, 0xFF000000);
        cairo_t* cr = cairo_create(image.surface);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_set_line_width(cr, WIDE);
        cairo_set_dash(cr, strip.dashes.data(), static_cast<int>(strip.dashes.size()), 0);
        cairo_move_to(cr, 10, 2);
        cairo_line_to(cr, strip.endX, strip.endY);
        if (bounded) {
            const BoundedLineWidth narrowed(cr, WIDE);
            EXPECT_LT(cairo_get_line_width(cr), WIDE / 50);
            cairo_stroke(cr);
        } else {
            cairo_stroke(cr);
        }
        cairo_destroy(cr);
        return image.pixels();
    };
    const std::vector<uint32_t> wide = stroke(false);
    ASSERT_NE(wide, std::vector<uint32_t>(32 * 24, 0xFF000000));
    ASSERT_NE(wide, std::vector<uint32_t>(32 * 24, 0xFFFF0000));
    EXPECT_LE(levelsApart(stroke(true), wide), strip.levelsApart);
}

INSTANTIATE_TEST_SUITE_P(Lines, NarrowedLineTest, ::testing::ValuesIn(STRIPS),
                         [](const auto& info) { return std::string(info.param.name); });

// Two million pixels long, a line through the target has its dashes of 2
// lengthened to 1,302 pixels, to make no more periods than the target's 768
// pixels. The target lies in the middle of a gap, 651 pixels from the ends
// of the dashes on either side, whose round caps of a line a billion
// pixels wide cover it. Narrowed with the dashes as drawn, the caps still
// reach across it.
TEST(DashedWideLineTest, IsNarrowedWithItsDashesAsDrawn) {
    constexpr double PERIOD = 2e6 / 768;
    constexpr double START = -(384.75 * PERIOD);
    PixelImage image(32, 24, 0xFF000000);
    graphics::CairoNativeGraphicsOutput output(image.surface);
    output.doSetColor({1, 0, 0, 1});
    output.moveTo(START, 12);
    output.lineTo(START + 2e6, 12);
    output.setLineWidth(1e9);
    output.setLineCap(CAIRO_LINE_CAP_ROUND);
    const double dashes[] = {2, 2};
    output.setDash(dashes, 2, 0);
    output.stroke();
    EXPECT_EQ(image.pixels(), std::vector<uint32_t>(32 * 24, 0xFFFF0000));
}

// A dashed stroke of a short line 2^25 pixels wide under a slight turn took
// cairo milliseconds, and a stream strokes it again and again.
TEST(WideDashedStrokeDeathTest, IsDrawnAtOnce) {
    expectDoneInChild(2, [] {
        PixelImage image(32, 24, 0xFF000000);
        graphics::CairoNativeGraphicsOutput output(image.surface);
        output.doSetColor({1, 0, 0, 1});
        output.rotate(3.06);
        output.moveTo(0, 0);
        output.lineTo(3, -2);
        output.setLineWidth(33554432);
        const double dashes[] = {3, 1};
        output.setDash(dashes, 2, 0);
        for (int i = 0; i < 1000; ++i) {
            output.strokePreserve();
        }
        return image.pixels() != std::vector<uint32_t>(32 * 24, 0xFF000000);
    });
}

}  // namespace
}  // namespace harlix::testing
