// Lines wider than the device space they are stroked in narrowed to a width
// that still reaches across it, and left alone otherwise.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PixelImage.h"
#include "windowing-system/graphics/cairo/BoundedLineWidth.h"

namespace harlix::testing {
namespace {

using graphics::BoundedLineWidth;

constexpr double WIDEST = BoundedLineWidth::WIDEST_LINE_PIXELS;

struct WidthCase {
    const char* name;
    std::function<void(cairo_t*)> transform;
    double width;
    double expectedWidth;
};

const WidthCase CASES[] = {
        {"Narrow", [](cairo_t*) {}, 100, 100},
        {"ExactlyTheWidest", [](cairo_t*) {}, WIDEST, WIDEST},
        {"WiderThanDeviceSpace", [](cairo_t*) {}, 8589934592, WIDEST},
        // Half a pixel a unit along y, the direction stretched least.
        {"ScaledUnevenly", [](cairo_t* cr) { cairo_scale(cr, 2, 0.5); }, 8589934592, 2 * WIDEST},
        // A turn changes no stretch.
        {"TurnedAndScaled",
         [](cairo_t* cr) {
             cairo_rotate(cr, 1);
             cairo_scale(cr, 4, 4);
         },
         8589934592, WIDEST / 4},
};

class BoundedLineWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(BoundedLineWidthTest, NarrowsOnlyLinesWiderThanDeviceSpaceAndGivesTheWidthBack) {
    const WidthCase& c = GetParam();
    PixelImage image(8, 8);
    cairo_t* cr = cairo_create(image.surface);
    c.transform(cr);
    cairo_set_line_width(cr, c.width);
    {
        const BoundedLineWidth bounded(cr);
        EXPECT_DOUBLE_EQ(cairo_get_line_width(cr), c.expectedWidth);
    }
    EXPECT_EQ(cairo_get_line_width(cr), c.width);
    cairo_destroy(cr);
}

INSTANTIATE_TEST_SUITE_P(Widths, BoundedLineWidthTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace harlix::testing
