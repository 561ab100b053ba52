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

// On an 8 x 8 target, the line from (2, 3) to (6, 3) lies at most 6 pixels
// along x and 5 along y from a point of the target.
const double WIDEST = 2 * (std::hypot(6, 5) + MARGIN);

struct WidthCase {
    const char* name;
    std::function<void(cairo_t*)> transform;
    double width;
    double expectedWidth;
};

const WidthCase CASES[] = {
        {"Narrow", [](cairo_t*) {}, 10, 10},
        {"ExactlyAsWideAsNeeded", [](cairo_t*) {}, WIDEST, WIDEST},
        {"FarWider", [](cairo_t*) {}, FAR_WIDER, WIDEST},
        // The line runs from (4, 1.5) to (12, 1.5) on the target; a unit
        // along y, the direction stretched least, is half a pixel.
        {"ScaledUnevenly", [](cairo_t* cr) { cairo_scale(cr, 2, 0.5); }, FAR_WIDER,
         2 * (std::hypot(12, 6.5) + MARGIN) / 0.5},
        // The line runs from (-12, 8) to (-12, 24) on the target.
        {"TurnedAndScaled",
         [](cairo_t* cr) {
             cairo_rotate(cr, std::numbers::pi / 2);
             cairo_scale(cr, 4, 4);
         },
         FAR_WIDER, 2 * (std::hypot(20, 24) + MARGIN) / 4},
        {"FarFromTheTarget", [](cairo_t* cr) { cairo_translate(cr, 1e6, 0); }, FAR_WIDER,
         2 * (std::hypot(1e6 + 6, 5) + MARGIN)},
};

class BoundedLineWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(BoundedLineWidthTest, NarrowsOnlyLinesWiderThanTheTargetNeedsAndGivesTheWidthBack) {
    const WidthCase& c = GetParam();
    PixelImage image(8, 8);
    cairo_t* cr = cairo_create(image.surface);
    c.transform(cr);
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

// A short line with butt ends, whole and dashed, covers a strip across the
// target as wide as the line is long, wherever its sides are.
struct StripCase {
    const char* name;
    std::vector<double> dashes;
};

const StripCase STRIPS[] = {{"Whole", {}}, {"Dashed", {1, 1}}};

class NarrowedLineTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(NarrowedLineTest, CoversTheTargetPixelsOfTheWideOne) {
    constexpr double WIDE = 5000;
    const auto stroke = [](const std::vector<double>& dashes, bool bounded) {
        PixelImage image(32, 24, 0xFF000000);
        cairo_t* cr = cairo_create(image.surface);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_set_line_width(cr, WIDE);
        cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
        // The target's far corners lie 22 pixels along x and y from it.
        cairo_move_to(cr, 10, 2);
        cairo_line_to(cr, 20, 2);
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
    const std::vector<uint32_t> wide = stroke(GetParam().dashes, false);
    ASSERT_NE(wide, std::vector<uint32_t>(32 * 24, 0xFF000000));
    ASSERT_NE(wide, std::vector<uint32_t>(32 * 24, 0xFFFF0000));
    EXPECT_EQ(stroke(GetParam().dashes, true), wide);
}

INSTANTIATE_TEST_SUITE_P(Lines, NarrowedLineTest, ::testing::ValuesIn(STRIPS),
                         [](const auto& info) { return std::string(info.param.name); });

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
