// Strokes whose round caps, round joins and curves would take cairo more
// points of its pen than the bound drawn at a tolerance raised until they take
// that many, and left alone otherwise.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "DoneInChild.h"
#include "PixelImage.h"
#include "windowing-system/graphics/cairo/BoundedPenWork.h"
#include "windowing-system/graphics/cairo/CairoNativeGraphicsOutput.h"

namespace harlix::testing {
namespace {

using graphics::BoundedPenWork;

constexpr double FINEST = 1.0 / 256;

// The tolerance at which cairo's pen for a circle of the radius has the
// points, each side of the polygon within the tolerance of the circle.
double toleranceOfAPen(double radius, double points) {
    return radius * (1 - std::cos(2 * std::numbers::pi / points));
}

struct PenCase {
    const char* name;
    // The path, and the style but the width.
    std::function<void(cairo_t*)> setUp;
    double width;
    double dashPeriods;
    double expectedTolerance;
};

void line(cairo_t* cr) {
    cairo_move_to(cr, 0, 4);
    cairo_line_to(cr, 8, 4);
}

void lineWithRoundCaps(cairo_t* cr) {
    line(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

// Four sides of a square, each turning a quarter at its end.
void squareJoinedBy(cairo_t* cr, cairo_line_join_t join) {
    cairo_rectangle(cr, 0, 0, 1000, 1000);
    cairo_set_line_join(cr, join);
}

const PenCase PEN_CASES[] = {
        // A pen of 71,086 points a million pixels across: the two round ends
        // of each of 127 dashes and of the line make 256 half pens, which
        // may have 2^18 points in all, 2,048 to the pen.
        {"RoundEndsOfManyDashes", lineWithRoundCaps, 2e6, 127, toleranceOfAPen(1e6, 2048)},
        {"ButtEndsOfManyDashes", line, 2e6, 127, FINEST},
        // 225 points to the pen: 28,800 in all.
        {"RoundEndsOfANarrowLine", lineWithRoundCaps, 20, 127, FINEST},
        // The square turns a whole turn at its round joins, the one closing it
        // among them: two half pens of a pen of 449,589 points, which may
        // have 262,144.
        {"RoundJoins", [](cairo_t* cr) { squareJoinedBy(cr, CAIRO_LINE_JOIN_ROUND); }, 8e7, 0,
         toleranceOfAPen(4e7, 262144)},
        {"BevelJoins", [](cairo_t* cr) { squareJoinedBy(cr, CAIRO_LINE_JOIN_BEVEL); }, 8e7, 0, FINEST},
        // A curve whose control polygon turns half a turn: half of a pen of
        // 635,825 points, fanned whatever the joins, which may have 524,288.
        {"TurnOfACurve",
         [](cairo_t* cr) {
             cairo_move_to(cr, 0, 0);
             cairo_curve_to(cr, 1000, 0, 1000, 1000, 0, 1000);
         },
         1.6e8, 0, toleranceOfAPen(8e7, 524288)},
};

class PenWorkTest : public ::testing::TestWithParam<PenCase> {};

TEST_P(PenWorkTest, RaisesTheToleranceOnlyBeyondTheBoundAndGivesItBack) {
    const PenCase& c = GetParam();
    PixelImage image(8, 8);
    cairo_t* cr = cairo_create(image.surface);
    cairo_set_tolerance(cr, FINEST);
    c.setUp(cr);
    cairo_set_line_width(cr, c.width);
    {
        const BoundedPenWork bounded(cr, c.dashPeriods);
        EXPECT_NEAR(cairo_get_tolerance(cr), c.expectedTolerance, c.expectedTolerance * 1e-3);
    }
    EXPECT_EQ(cairo_get_tolerance(cr), FINEST);
    cairo_destroy(cr);
}

INSTANTIATE_TEST_SUITE_P(Strokes, PenWorkTest, ::testing::ValuesIn(PEN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A path of three curves from the target out to two million pixels away and
// back, stroked with a line reaching as far, dashed with round ends at the
// finest tolerance, under a half turn: the ends of its hundreds of dashes took
// cairo a quarter of a second a stroke, and a stream strokes it again and
// again. The end where it starts covers the target.
TEST(WideDashedCurvesWithRoundCapsDeathTest, AreDrawnAtOnce) {
    expectDoneInChild(2, [] {
        PixelImage image(32, 24, 0xFF000000);
        graphics::CairoNativeGraphicsOutput output(image.surface);
        output.doSetColor({1, 0, 0, 1});
        output.setTolerance(FINEST);
        output.rotate(std::numbers::pi);
        output.setLineCap(CAIRO_LINE_CAP_ROUND);
        output.setLineJoin(CAIRO_LINE_JOIN_BEVEL);
        const double dashes[] = {5149, 1716};
        output.setDash(dashes, 2, 0);
        output.moveTo(0, 0.3);
        output.curveTo(0, 0.3, -1e6, -1e6, -1e6, -1e6);
        output.curveTo(-1.5e6, -1.5e6, -1.97e6, -1.97e6, -1.97e6, -1.97e6);
        output.curveTo(-1e6, -1e6, -1e6, -1e6, 0, 0);
        output.setLineWidth(5.57e6);
        for (int i = 0; i < 200; ++i) {
            output.strokePreserve();
        }
        return image.pixels() == std::vector<uint32_t>(32 * 24, 0xFFFF0000);
    });
}

}  // namespace
}  // namespace harlix::testing
