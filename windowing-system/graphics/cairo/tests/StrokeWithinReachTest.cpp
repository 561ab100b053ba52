// Strokes reaching the ends of cairo's device space or spanning more than
// half of it, laid within reach of the origin: drawn at once, with the pixels
// the same strokes draw ended short.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PathElements.h"
#include "PixelImage.h"
#include "process/DoneInChild.h"
#include "windowing-system/graphics/cairo/CairoNativeGraphicsOutput.h"
#include "windowing-system/graphics/cairo/StrokeWithinReach.h"

namespace harlix::testing {
namespace {

using graphics::Afterwards;
using graphics::CairoNativeGraphicsOutput;
using graphics::StrokeWithinReach;

constexpr int WIDTH = 32;
constexpr int HEIGHT = 24;
constexpr uint32_t BLACK = 0xFF000000;
constexpr unsigned CHILD_SECONDS = 2;
// Where cairo pins a point this far left.
constexpr double PINNED = -StrokeWithinReach::DEVICE_END;
constexpr double FAR_LEFT = -1e7;
// cairo took over a second a stroke of these; a stream strokes a path again
// and again.
constexpr int STROKES = 8;

// The lines from the target to the far left, and the points where they are
// ended short of it, which lie exactly on the lines from the target to where
// cairo pins the far point: an eighth of the way to (2, 24), and of the way
// to (30, 1).
constexpr double SHORT_OF_END_X = PINNED + 8388608 / 8;
constexpr double BACK_SHORT_OF_END_X = PINNED + 8388636.0 / 8;

struct StrokeCase {
    const char* name;
    std::function<void(CairoNativeGraphicsOutput&)> style;
    // The path reaching far left, and as it is ended short; none where the
    // stroke is only to be drawn at once.
    std::function<void(CairoNativeGraphicsOutput&)> path;
    std::function<void(CairoNativeGraphicsOutput&)> endedShort;
    bool preserve = false;
};

void noStyle(CairoNativeGraphicsOutput&) {}

void lineToFarLeft(CairoNativeGraphicsOutput& o) {
    o.moveTo(2, 24);
    o.lineTo(FAR_LEFT, 0);
}

void lineEndedShort(CairoNativeGraphicsOutput& o) {
    o.moveTo(2, 24);
    o.lineTo(SHORT_OF_END_X, 3);
}

const StrokeCase FAR_REACHING_STROKES[] = {
        {"Line", noStyle, lineToFarLeft, lineEndedShort},
        {"LinePreserved", noStyle, lineToFarLeft, lineEndedShort, true},
        {"ThereAndBackWithRoundJoinsAndSquareCaps",
         [](CairoNativeGraphicsOutput& o) {
             o.setLineJoin(CAIRO_LINE_JOIN_ROUND);
             o.setLineCap(CAIRO_LINE_CAP_SQUARE);
             o.setLineWidth(3);
         },
         [](CairoNativeGraphicsOutput& o) {
             lineToFarLeft(o);
             o.lineTo(30, 1);
         },
         [](CairoNativeGraphicsOutput& o) {
             lineEndedShort(o);
             o.moveTo(BACK_SHORT_OF_END_X, 0.125);
             o.lineTo(30, 1);
         }},
        {"ClosedThereAndBack", noStyle,
         [](CairoNativeGraphicsOutput& o) {
             lineToFarLeft(o);
             o.lineTo(30, 1);
             o.closePath();
         },
         // Open far left, with the joins at (30, 1) and (2, 24).
         [](CairoNativeGraphicsOutput& o) {
             o.moveTo(BACK_SHORT_OF_END_X, 0.125);
             o.lineTo(30, 1);
             o.lineTo(2, 24);
             o.lineTo(SHORT_OF_END_X, 3);
         }},
        // Drawn quickly by cairo, but wrong: the line spans more than 2^23
        // pixels. It is ended a quarter of the way from either end.
        {"LineAcrossDeviceSpace", noStyle,
         [](CairoNativeGraphicsOutput& o) {
             o.moveTo(-8e6, 2);
             o.lineTo(8e6, 20);
         },
         [](CairoNativeGraphicsOutput& o) {
             o.moveTo(-4e6, 6.5);
             o.lineTo(4e6, 15.5);
         }},
        {"Dashed",
         [](CairoNativeGraphicsOutput& o) {
             const double dashes[] = {5, 3};
             o.setDash(dashes, 2, 0);
         },
         lineToFarLeft, nullptr},
        {"CurveToFarLeft", noStyle,
         [](CairoNativeGraphicsOutput& o) {
             o.moveTo(8, 16);
             o.curveTo(-4e6, -3e6, FAR_LEFT, 8, FAR_LEFT, 0);
             o.lineTo(30, 1);
         },
         nullptr},
};

std::vector<uint32_t> strokeAgainAndAgain(const StrokeCase& stroke,
                                          const std::function<void(CairoNativeGraphicsOutput&)>& path) {
    PixelImage image(WIDTH, HEIGHT, BLACK);
    CairoNativeGraphicsOutput output(image.surface);
    output.doSetColor({1, 0, 0, 1});
    stroke.style(output);
    for (int i = 0; i < STROKES; ++i) {
        path(output);
        if (stroke.preserve) {
            output.strokePreserve();
            output.newPath();
        } else {
            output.stroke();
        }
    }
    return image.pixels();
}

bool drawsTheStrokeAtOnce(const StrokeCase& stroke) {
    const std::vector<uint32_t> pixels = strokeAgainAndAgain(stroke, stroke.path);
    if (pixels == std::vector<uint32_t>(WIDTH * HEIGHT, BLACK)) {
        return false;
    }
    return !stroke.endedShort || pixels == strokeAgainAndAgain(stroke, stroke.endedShort);
}

class StrokeReachingFarOutDeathTest : public ::testing::TestWithParam<StrokeCase> {};

// In a child, stopped by an alarm when it takes the seconds cairo took.
TEST_P(StrokeReachingFarOutDeathTest, IsDrawnAtOnceAsEndedShort) {
    expectDoneInChild(CHILD_SECONDS, [this] { return drawsTheStrokeAtOnce(GetParam()); });
}

INSTANTIATE_TEST_SUITE_P(Strokes, StrokeReachingFarOutDeathTest, ::testing::ValuesIn(FAR_REACHING_STROKES),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr double REACH = StrokeWithinReach::REACH;

// The path in device space: what lies beyond the square moves onto its edge,
// and a line crossing the edge bends there, at points rounded as cairo keeps
// them.
TEST(StrokeWithinReachTest, MovesWhatLiesBeyondTheSquareOntoItsEdge) {
    PixelImage image(WIDTH, HEIGHT);
    cairo_t* cr = cairo_create(image.surface);
    cairo_move_to(cr, 10, 10);
    cairo_line_to(cr, FAR_LEFT, 0);
    cairo_line_to(cr, FAR_LEFT, 8);
    cairo_line_to(cr, 20, 2);
    cairo_close_path(cr);
    cairo_move_to(cr, FAR_LEFT, 100);
    cairo_line_to(cr, 4, 100);
    {
        const StrokeWithinReach withinReach(cr, Afterwards::PathEnded);
        // (10, 10) to (PINNED, 0) crosses x = -REACH 6e-6 of a pixel below
        // y = 7.5; (PINNED, 8) to (20, 2) 1e-6 below y = 3.5.
        EXPECT_EQ(elementsOf(cr), (std::vector<PathElement>{{CAIRO_PATH_MOVE_TO, {10, 10}},
                                                            {CAIRO_PATH_LINE_TO, {-REACH, 7.5}},
                                                            {CAIRO_PATH_LINE_TO, {-REACH, 0}},
                                                            {CAIRO_PATH_LINE_TO, {-REACH, 8}},
                                                            {CAIRO_PATH_LINE_TO, {-REACH, 3.5}},
                                                            {CAIRO_PATH_LINE_TO, {20, 2}},
                                                            {CAIRO_PATH_CLOSE_PATH, {}},
                                                            {CAIRO_PATH_MOVE_TO, {-REACH, 100}},
                                                            {CAIRO_PATH_LINE_TO, {4, 100}}}));
    }
    cairo_destroy(cr);
}

// A line from beyond a corner of the square through it bends where it
// crosses each side's line, in order along it: on x = -REACH first at a
// corner, where it is moved onto, then on x = -REACH and x = REACH at the
// heights where it crosses them, rounded to cairo's 1/256 pixel.
TEST(StrokeWithinReachTest, BendsWhereALineCrossesEachSide) {
    PixelImage image(WIDTH, HEIGHT);
    cairo_t* cr = cairo_create(image.surface);
    cairo_move_to(cr, FAR_LEFT, -3e6);
    cairo_line_to(cr, 3e6, 1e6);
    {
        const StrokeWithinReach withinReach(cr, Afterwards::PathEnded);
        EXPECT_EQ(elementsOf(cr), (std::vector<PathElement>{{CAIRO_PATH_MOVE_TO, {-REACH, -REACH}},
                                                            {CAIRO_PATH_LINE_TO, {-REACH, -790263.70703125}},
                                                            {CAIRO_PATH_LINE_TO, {REACH, 682894.2890625}},
                                                            {CAIRO_PATH_LINE_TO, {REACH, 1e6}}}));
    }
    cairo_destroy(cr);
}

// The curve of the far-left strokes, straight on a context: the output has
// halved it near the target before. Its second control point lies off the
// square's diagonal, so moving it onto the square would turn the curve where
// it leaves the target. Ended at its middle, whose control points lie on
// cairo's 1/256 pixel too, it is flattened at other points, and its stroke
// differs by a few levels.
TEST(StrokeWithinReachTest, ACurveKeepsItsCourseNearTheTargets) {
    constexpr int LEVELS_APART = 8;
    const auto stroke = [](bool endedShort) {
        PixelImage image(WIDTH, HEIGHT, BLACK);
        cairo_t* cr = cairo_create(image.surface);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_move_to(cr, 8, 16);
        if (endedShort) {
            cairo_curve_to(cr, -1999996, -1499992, -4097149.5, -1499994, -5694302, -1124995);
            cairo_stroke(cr);
        } else {
            cairo_curve_to(cr, -4e6, -3e6, FAR_LEFT, 8, FAR_LEFT, 0);
            const StrokeWithinReach withinReach(cr, Afterwards::PathEnded);
            cairo_stroke(cr);
        }
        cairo_destroy(cr);
        return image.pixels();
    };
    const std::vector<uint32_t> endedShort = stroke(true);
    ASSERT_NE(endedShort, std::vector<uint32_t>(WIDTH * HEIGHT, BLACK));
    EXPECT_LE(levelsApart(stroke(false), endedShort), LEVELS_APART);
}

struct LeftAloneCase {
    const char* name;
    double lineWidth;
    std::function<void(cairo_t*)> path;
};

const LeftAloneCase LEFT_ALONE[] = {
        // Beyond the square, but spanning less than 2^23 pixels.
        {"ClearOfTheEndsAndShort", 2,
         [](cairo_t* cr) {
             cairo_move_to(cr, 2, 3);
             cairo_line_to(cr, 8388000, -4e6);
             cairo_curve_to(cr, 5e6, 4e6, 9, 9, 30, 2);
         }},
};

class StrokeLeftAloneTest : public ::testing::TestWithParam<LeftAloneCase> {};

TEST_P(StrokeLeftAloneTest, KeepsItsPath) {
    PixelImage image(WIDTH, HEIGHT);
    cairo_t* cr = cairo_create(image.surface);
    cairo_set_line_width(cr, GetParam().lineWidth);
    GetParam().path(cr);
    const std::vector<PathElement> before = elementsOf(cr);
    {
        const StrokeWithinReach withinReach(cr, Afterwards::PathEnded);
        EXPECT_EQ(elementsOf(cr), before);
    }
    cairo_destroy(cr);
}

INSTANTIATE_TEST_SUITE_P(Paths, StrokeLeftAloneTest, ::testing::ValuesIn(LEFT_ALONE),
                         [](const auto& info) { return std::string(info.param.name); });

// Lines reaching further than a quarter of the square from a path laid into
// it would reach the targets: they reach that far while it is laid there.
TEST(StrokeWithinReachTest, ALineReachingFurtherIsNarrowedWhileItIsLaidWithinReach) {
    PixelImage image(WIDTH, HEIGHT);
    cairo_t* cr = cairo_create(image.surface);
    // Built before the width is set, for cairo pins points nearer under a
    // wider line.
    cairo_move_to(cr, 2, 3);
    cairo_line_to(cr, FAR_LEFT, 0);
    cairo_set_line_width(cr, REACH);
    const std::vector<PathElement> before = elementsOf(cr);
    {
        const StrokeWithinReach withinReach(cr, Afterwards::PathKept);
        // Half its width now reaches a quarter of the square.
        EXPECT_EQ(cairo_get_line_width(cr), REACH / 2);
        // It crosses x = -REACH 7e-7 of a pixel below y = 2.25.
        EXPECT_EQ(elementsOf(cr), (std::vector<PathElement>{{CAIRO_PATH_MOVE_TO, {2, 3}},
                                                            {CAIRO_PATH_LINE_TO, {-REACH, 2.25}},
                                                            {CAIRO_PATH_LINE_TO, {-REACH, 0}}}));
    }
    EXPECT_EQ(cairo_get_line_width(cr), REACH);
    EXPECT_EQ(elementsOf(cr), before);
    cairo_destroy(cr);
}

TEST(StrokeWithinReachTest, AKeptPathComesBackAsItWas) {
    PixelImage image(WIDTH, HEIGHT);
    cairo_t* cr = cairo_create(image.surface);
    cairo_scale(cr, 2, 3);
    cairo_move_to(cr, 2, 3);
    cairo_line_to(cr, FAR_LEFT, 5);
    cairo_curve_to(cr, FAR_LEFT, 7, -1, 9, 8, 12);
    const std::vector<PathElement> before = elementsOf(cr);
    {
        const StrokeWithinReach withinReach(cr, Afterwards::PathKept);
        ASSERT_NE(elementsOf(cr), before);
        cairo_stroke_preserve(cr);
    }
    EXPECT_EQ(elementsOf(cr), before);
    cairo_destroy(cr);
}

}  // namespace
}  // namespace harlix::testing
