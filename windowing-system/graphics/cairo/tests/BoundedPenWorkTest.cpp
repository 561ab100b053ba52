// Strokes whose pen, round caps, round joins and curves would take cairo more
// points of its pen than the target has pixels, and at least 2^14, drawn at a
// tolerance raised until they take that many, and left alone otherwise.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "PixelImage.h"
#include "process/DoneInChild.h"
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
    int targetSide = 8;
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
        // cairo makes a pen of 71,087 points a million pixels across, and
        // draws half of it at each round end of the line and of its 127
        // dashes: 258 half pens, which may have 2^14 points in all, 32,768 /
        // 258 to the pen.
        {"RoundEndsOfManyDashes", lineWithRoundCaps, 2e6, 127, toleranceOfAPen(1e6, 32768.0 / 258)},
        // A target of 65,536 pixels allows as many points: 131,072 / 258 to
        // the pen.
        {"RoundEndsOfManyDashesOnALargerTarget", lineWithRoundCaps, 2e6, 127,
         toleranceOfAPen(1e6, 131072.0 / 258), 256},
        {"ButtEndsOfManyDashes", line, 2e6, 127, FINEST},
        // 101 points to the pen: 13,029 in all.
        {"RoundEndsOfANarrowLine", lineWithRoundCaps, 4, 127, FINEST},
        // The pen of 100,531 points two million pixels across, made, and
        // fanned round the whole turn of the square at its round joins, the
        // one closing it among them: four half pens, 8,192 points to the
        // pen.
        {"RoundJoins", [](cairo_t* cr) { squareJoinedBy(cr, CAIRO_LINE_JOIN_ROUND); }, 4e6, 0,
         toleranceOfAPen(2e6, 8192)},
        // Without curves or round parts cairo makes no pen.
        {"BevelJoins", [](cairo_t* cr) { squareJoinedBy(cr, CAIRO_LINE_JOIN_BEVEL); }, 4e6, 0, FINEST},
        // The same pen, made for the curve and fanned round the half turn of
        // its control polygon whatever the joins: three half pens.
        {"TurnOfACurve",
         [](cairo_t* cr) {
             cairo_move_to(cr, 0, 0);
             cairo_curve_to(cr, 1000, 0, 1000, 1000, 0, 1000);
         },
         4e6, 0, toleranceOfAPen(2e6, 32768.0 / 3)},
};

class PenWorkTest : public ::testing::TestWithParam<PenCase> {};

TEST_P(PenWorkTest, RaisesTheToleranceOnlyBeyondTheBoundAndGivesItBack) {
    const PenCase& c = GetParam();
    PixelImage image(c.targetSide, c.targetSide);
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
// back, dashed, stroked with a line reaching as far with round ends at the
// finest tolerance, under a half turn: the ends of its hundreds of dashes
// took cairo a quarter of a second a stroke, and a stream strokes it again
// and again. The dash where it starts covers the target.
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
        for (int i = 0; i < 1000; ++i) {
            output.strokePreserve();
        }
        return image.pixels() == std::vector<uint32_t>(32 * 24, 0xFFFF0000);
    });
}

}  // namespace
}  // namespace harlix::testing
