// Curves that bulge millions of pixels across the target: they are halved
// until cairo flattens only the pieces that can show, and draw as they did.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PathElements.h"
#include "PixelImage.h"
#include "process/DoneInChild.h"
#include "windowing-system/graphics/cairo/CairoNativeGraphicsOutput.h"
#include "windowing-system/graphics/cairo/CurvesCheapToFlatten.h"

namespace harlix::testing {
namespace {

using graphics::Drawing;

constexpr int WIDTH = 64;
constexpr int HEIGHT = 48;
constexpr uint32_t BLACK = 0xFF000000;
constexpr double FINEST_TOLERANCE = 1.0 / 256;
// cairo strokes a curve with the polyline of its halving and the pen along
// it: the polylines of the whole curve and of its halves keep within the
// finest tolerance of the curve, at points that differ by a fraction of that,
// and the pixels their strokes cover differ by a few levels.
constexpr int STROKE_LEVELS_APART = 8;
// Cut short, the fills of the swings take a tenth of a second; cairo took
// minutes over them.
constexpr unsigned CHILD_SECONDS = 2;

// A curve from far left of the target to far right of it, whose control
// points lie three million pixels above and below, through (32, 24) in the
// middle of the target: flattened whole at the finest tolerance it is about
// 2^15 lines, each a fraction of a pixel from the curve.
void swingRight(cairo_t* cr) {
    cairo_move_to(cr, -4e6 + 32, 90);
    cairo_curve_to(cr, 2e6 + 32, -3e6, -2e6 + 32, 3e6, 4e6 + 32, 102);
}

// The swing and its way back, each crossing the target.
void swingThereAndBack(cairo_t* cr) {
    swingRight(cr);
    cairo_curve_to(cr, -2e6 + 32, -3e6 + 10, 2e6 + 32, 3e6 + 10, -4e6 + 32, 90);
    cairo_close_path(cr);
}

struct UntouchedCase {
    const char* name;
    std::function<void(cairo_t*)> path;
};

const UntouchedCase UNTOUCHED[] = {
        {"CurvesWithinTheTarget",
         [](cairo_t* cr) {
             cairo_move_to(cr, 2, 40);
             cairo_curve_to(cr, 10, -30, 50, 90, 62, 2);
             cairo_arc(cr, 32, 24, 20, 0, 6);
         }},
        // cairo draws it as one line.
        {"ACostlyCurveFarFromTheTarget",
         [](cairo_t* cr) {
             cairo_move_to(cr, 1e6, 0);
             cairo_curve_to(cr, 2e6, -3e6, 3e6, 3e6, 4e6, 0);
         }},
        {"ACurveCheapToFlattenAcrossTheTarget",
         [](cairo_t* cr) {
             cairo_move_to(cr, -4e6, 24);
             cairo_curve_to(cr, -1e6, 26, 1e6, 22, 4e6, 24);
         }},
        {"AFarSwingUnderACoarseTolerance",
         [](cairo_t* cr) {
             cairo_set_tolerance(cr, 1e6);
             swingRight(cr);
         }},
};

class CurvesLeftAsTheyAreTest : public ::testing::TestWithParam<UntouchedCase> {};

TEST_P(CurvesLeftAsTheyAreTest, ForEveryDrawing) {
    for (Drawing drawing : {Drawing::Area, Drawing::Stroke}) {
        PixelImage image(WIDTH, HEIGHT);
        cairo_t* cr = cairo_create(image.surface);
        cairo_set_tolerance(cr, FINEST_TOLERANCE);
        GetParam().path(cr);
        const std::vector<PathElement> before = elementsOf(cr);

        graphics::keepCurvesCheapToFlatten(cr, drawing);

        EXPECT_EQ(elementsOf(cr), before) << (drawing == Drawing::Area ? "area" : "stroke");
        cairo_destroy(cr);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, CurvesLeftAsTheyAreTest, ::testing::ValuesIn(UNTOUCHED),
                         [](const auto& info) { return std::string(info.param.name); });

struct DrawingCase {
    const char* name;
    Drawing drawing;
    // Sets the style and draws the path.
    std::function<void(cairo_t*)> draw;
};

const DrawingCase DRAWINGS[] = {
        {"Fill", Drawing::Area, [](cairo_t* cr) { cairo_fill(cr); }},
        {"EvenOddFill", Drawing::Area,
         [](cairo_t* cr) {
             cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
             cairo_fill(cr);
         }},
        {"ClipThenPaint", Drawing::Area,
         [](cairo_t* cr) {
             cairo_clip(cr);
             cairo_paint(cr);
         }},
        {"Stroke", Drawing::Stroke,
         [](cairo_t* cr) {
             cairo_set_line_width(cr, 3);
             cairo_stroke(cr);
         }},
        {"DashedStrokeWithSquareCaps", Drawing::Stroke,
         [](cairo_t* cr) {
             const double dashes[] = {5, 3};
             cairo_set_dash(cr, dashes, 2, 1);
             cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
             cairo_set_line_width(cr, 2);
             cairo_stroke(cr);
         }},
};

// The pixels the swings draw, halved here or not. Filled or clipped to, the
// halves draw the very pixels of the whole curves.
std::vector<uint32_t> drawSwings(const DrawingCase& drawing, bool halved) {
    PixelImage image(WIDTH, HEIGHT, BLACK);
    cairo_t* cr = cairo_create(image.surface);
    cairo_set_source_rgb(cr, 1, 0.5, 0);
    cairo_set_tolerance(cr, FINEST_TOLERANCE);
    swingThereAndBack(cr);
    if (halved) {
        graphics::keepCurvesCheapToFlatten(cr, drawing.drawing);
    }
    drawing.draw(cr);
    cairo_destroy(cr);
    return image.pixels();
}

class HalvedSwingsTest : public ::testing::TestWithParam<DrawingCase> {};

TEST_P(HalvedSwingsTest, DrawWhatTheWholeCurvesDraw) {
    const std::vector<uint32_t> whole = drawSwings(GetParam(), false);
    ASSERT_NE(whole, std::vector<uint32_t>(WIDTH * HEIGHT, BLACK));

    const std::vector<uint32_t> halved = drawSwings(GetParam(), true);
    if (GetParam().drawing == Drawing::Area) {
        EXPECT_EQ(halved, whole);
        return;
    }
    EXPECT_LE(levelsApart(halved, whole), STROKE_LEVELS_APART);
}

INSTANTIATE_TEST_SUITE_P(Drawings, HalvedSwingsTest, ::testing::ValuesIn(DRAWINGS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CurvesCheapToFlattenTest, OnlyCostlyPiecesNearTheTargetAreHalved) {
    PixelImage image(WIDTH, HEIGHT);
    cairo_t* cr = cairo_create(image.surface);
    cairo_set_tolerance(cr, FINEST_TOLERANCE);
    swingRight(cr);

    graphics::keepCurvesCheapToFlatten(cr, Drawing::Area);

    // Each halving quarters the bulge: from three million pixels to within
    // the 16 pixels that 64 lines flatten at this tolerance takes nine, and
    // at each depth only the piece or two near the target is halved again.
    const std::vector<PathElement> pieces = elementsOf(cr);
    EXPECT_GT(pieces.size(), 10u);
    EXPECT_LT(pieces.size(), 60u);
    EXPECT_EQ(pieces.back().coordinates[4], 4e6 + 32);
    EXPECT_EQ(pieces.back().coordinates[5], 102);
    cairo_destroy(cr);
}

struct OutputCase {
    const char* name;
    std::function<void(graphics::CairoNativeGraphicsOutput&)> draw;
    // Whether the swings cover pixels of the target.
    bool shows = true;
};

const OutputCase OUTPUT_DRAWINGS[] = {
        {"Fill", [](graphics::CairoNativeGraphicsOutput& o) { o.fill(); }},
        {"FillPreserve", [](graphics::CairoNativeGraphicsOutput& o) { o.fillPreserve(); }},
        {"ClipThenPaint",
         [](graphics::CairoNativeGraphicsOutput& o) {
             o.clip();
             o.paint();
         }},
        {"Stroke", [](graphics::CairoNativeGraphicsOutput& o) { o.stroke(); }},
        {"StrokePreserve", [](graphics::CairoNativeGraphicsOutput& o) { o.strokePreserve(); }},
        {"DashedStroke",
         [](graphics::CairoNativeGraphicsOutput& o) {
             const double dashes[] = {5, 3};
             o.setDash(dashes, 2, 0);
             o.stroke();
         },
         // Dashes lengthened to millions of pixels, flattened thousands of
         // pixels from the curves: what shows of them is anyone's guess.
         false},
};

// A path of four thousand swings, drawn through the output.
bool drawsManySwings(const OutputCase& drawing) {
    PixelImage image(WIDTH, HEIGHT, BLACK);
    graphics::CairoNativeGraphicsOutput output(image.surface);
    output.doSetColor({1, 0, 0, 1});
    output.setTolerance(FINEST_TOLERANCE);
    output.moveTo(-4e6 + 32, 90);
    for (int i = 0; i < 2000; ++i) {
        output.curveTo(2e6 + 32, -3e6, -2e6 + 32, 3e6, 4e6 + 32, 102);
        output.curveTo(-2e6 + 32, -3e6 + 10, 2e6 + 32, 3e6 + 10, -4e6 + 32, 90);
    }
    drawing.draw(output);
    return !drawing.shows || image.pixels() != std::vector<uint32_t>(WIDTH * HEIGHT, BLACK);
}

class ManySwingsDeathTest : public ::testing::TestWithParam<OutputCase> {};

// In a child, stopped by an alarm when it takes the time cairo took.
TEST_P(ManySwingsDeathTest, AreDrawnAtOnce) {
    expectDoneInChild(CHILD_SECONDS, [this] { return drawsManySwings(GetParam()); });
}

INSTANTIATE_TEST_SUITE_P(Operations, ManySwingsDeathTest, ::testing::ValuesIn(OUTPUT_DRAWINGS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace harlix::testing
