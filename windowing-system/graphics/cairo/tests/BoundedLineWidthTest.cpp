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

#include "PixelImage.h"
#include "process/DoneInChild.h"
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

void farAway(cairo_t* cr) {
    cairo_move_to(cr, 1e6, 1e6);
    cairo_line_to(cr, 1e6 + 10, 1e6);
}

std::function<void(cairo_t*)> acrossTheTargetAndFarAway(std::vector<double> dashes, cairo_line_cap_t cap) {
    return [dashes, cap](cairo_t* cr) {
        cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
        cairo_set_line_cap(cr, cap);
        cairo_move_to(cr, -1e6, 4);
        cairo_line_to(cr, 1e6, 4);
        farAway(cr);
    };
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
        // A line across the target, 4 pixels from its farthest corner, covers
        // all of it at that reach, whatever the line far away.
        {"ALineAcrossTheTarget", acrossTheTargetAndFarAway({}, CAIRO_LINE_CAP_BUTT), FAR_WIDER,
         2 * (4 + MARGIN)},
        // Beside a gap, a pixel lies within the longest gap, 3 pixels, of
        // the round cap of a dash; dashes longer than that do not count.
        {"ALineAcrossTheTargetDashedWithRoundCaps", acrossTheTargetAndFarAway({5, 3}, CAIRO_LINE_CAP_ROUND),
         FAR_WIDER, 2 * (4 + 3 + MARGIN)},
        // An odd list is repeated, so that 5 is a gap too.
        {"ALineAcrossTheTargetWithAnOddListOfDashes",
         acrossTheTargetAndFarAway({5, 2, 3}, CAIRO_LINE_CAP_SQUARE), FAR_WIDER, 2 * (4 + 5 + MARGIN)},
        // Butt ends leave gaps that no width fills, and a line ending in the
        // target leaves beyond its end what no width covers: the line far
        // away decides, from (1e6, 1e6) to the corner (0, 0).
        {"ALineAcrossTheTargetDashedWithButtEnds", acrossTheTargetAndFarAway({5, 3}, CAIRO_LINE_CAP_BUTT),
         FAR_WIDER, 2 * (std::hypot(1e6, 1e6) + MARGIN)},
        {"ALineEndingInTheTarget",
         [](cairo_t* cr) {
             cairo_move_to(cr, -1e6, 4);
             cairo_line_to(cr, 4, 4);
             farAway(cr);
         },
         FAR_WIDER, 2 * (std::hypot(1e6, 1e6) + MARGIN)},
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

// The pixels of a 32 x 24 black target after a red stroke of the path that
// `setUp` makes, `width` wide as asked, or narrowed, where it must be under a
// fiftieth as wide.
std::vector<uint32_t> strokedPixels(double width, bool narrowed, const std::function<void(cairo_t*)>& setUp) {
    PixelImage image(32, 24, 0xFF000000);
    cairo_t* cr = cairo_create(image.surface);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_set_line_width(cr, width);
    setUp(cr);
    if (narrowed) {
        const BoundedLineWidth bounded(cr, width);
        EXPECT_LT(cairo_get_line_width(cr), width / 50);
        cairo_stroke(cr);
    } else {
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    return image.pixels();
}

class NarrowedLineTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(NarrowedLineTest, CoversTheTargetPixelsOfTheWideOne) {
    constexpr double WIDE = 5000;
    const StripCase& strip = GetParam();
    const auto stroke = [&strip](bool narrowed) {
        return strokedPixels(WIDE, narrowed, [&strip](cairo_t* cr) {
            cairo_set_dash(cr, strip.dashes.data(), static_cast<int>(strip.dashes.size()), 0);
            cairo_move_to(cr, 10, 2);
            cairo_line_to(cr, strip.endX, strip.endY);
        });
    };
    const std::vector<uint32_t> wide = stroke(false);
    ASSERT_NE(wide, std::vector<uint32_t>(32 * 24, 0xFF000000));
    ASSERT_NE(wide, std::vector<uint32_t>(32 * 24, 0xFFFF0000));
    EXPECT_LE(levelsApart(stroke(true), wide), strip.levelsApart);
}

INSTANTIATE_TEST_SUITE_P(Lines, NarrowedLineTest, ::testing::ValuesIn(STRIPS),
                         [](const auto& info) { return std::string(info.param.name); });

// A line across the target, with another 2,000 pixels away, covers all of
// the target narrowed as it did wide. Dashes of 4 and gaps of 40 leave the
// target in a gap, from x = -4 to 36, where only the caps reach it.
struct CoverCase {
    const char* name;
    std::vector<double> dashes;
    cairo_line_cap_t cap;
};

const CoverCase COVERS[] = {
        {"Whole", {}, CAIRO_LINE_CAP_BUTT},
        {"DashedWithRoundCaps", {4, 40}, CAIRO_LINE_CAP_ROUND},
        {"DashedWithSquareCaps", {4, 40}, CAIRO_LINE_CAP_SQUARE},
};

class CoveredTargetTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CoveredTargetTest, IsCoveredWholeByTheNarrowedLine) {
    constexpr double WIDE = 8000;
    const CoverCase& cover = GetParam();
    const auto stroke = [&cover](bool narrowed) {
        return strokedPixels(WIDE, narrowed, [&cover](cairo_t* cr) {
            cairo_set_line_cap(cr, cover.cap);
            cairo_set_dash(cr, cover.dashes.data(), static_cast<int>(cover.dashes.size()), 0);
            cairo_move_to(cr, -3000, 12);
            cairo_line_to(cr, 3000, 12);
            cairo_move_to(cr, 0, 2000);
            cairo_line_to(cr, 10, 2000);
        });
    };
    const std::vector<uint32_t> allRed(32 * 24, 0xFFFF0000);
    EXPECT_EQ(stroke(false), allRed);
    EXPECT_EQ(stroke(true), allRed);
}

INSTANTIATE_TEST_SUITE_P(Lines, CoveredTargetTest, ::testing::ValuesIn(COVERS),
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

// A dashed stroke with round caps, and bevels joining the curves of its
// path, costs cairo in proportion to how wide the line is: tens of
// milliseconds at the finest tolerance for one reaching half a million
// pixels from a path reaching millions of pixels away, and a stream strokes it
// again and again. Its line across the target covers all of the target at a
// reach of its longest gap and a few pixels.
TEST(WideDashedStrokeWithRoundCapsDeathTest, IsDrawnAtOnce) {
    expectDoneInChild(2, [] {
        PixelImage image(32, 24, 0xFF000000);
        graphics::CairoNativeGraphicsOutput output(image.surface);
        output.doSetColor({1, 0, 0, 1});
        output.setTolerance(1.0 / 256);
        output.setLineWidth(1.4e6);
        output.setLineCap(CAIRO_LINE_CAP_ROUND);
        output.setLineJoin(CAIRO_LINE_JOIN_BEVEL);
        const double dashes[] = {28000, 9000};
        output.setDash(dashes, 2, 0);
        output.moveTo(3e6, -3e6);
        output.lineTo(-3e6, 3e6);
        output.curveTo(-1e6, 1e6, -15, -20, -4, -15);
        output.lineTo(3e6, -3e6);
        for (int i = 0; i < 200; ++i) {
            output.strokePreserve();
        }
        return image.pixels() == std::vector<uint32_t>(32 * 24, 0xFFFF0000);
    });
}

}  // namespace
}  // namespace harlix::testing
