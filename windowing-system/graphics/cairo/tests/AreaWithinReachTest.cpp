// Paths filled or clipped to, cut to within reach of the origin: they draw
// the very pixels they drew, and cairo no longer takes seconds over edges
// reaching the left end of its device space, or crashes on areas reaching far
// out in it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "PathElements.h"
#include "PixelImage.h"
#include "process/DoneInChild.h"
#include "windowing-system/graphics/cairo/AreaWithinReach.h"
#include "windowing-system/graphics/cairo/CairoNativeGraphicsOutput.h"

namespace harlix::testing {
namespace {

using graphics::Afterwards;
using graphics::AreaWithinReach;

constexpr int WIDTH = 32;
constexpr int HEIGHT = 24;
constexpr uint32_t BLACK = 0xFF000000;
constexpr double REACH = AreaWithinReach::REACH;
// Beyond the reach, short of the ends of cairo's device space, where cairo
// draws whole paths quickly and, while no edge spans more than 2^23 pixels,
// rightly.
constexpr double FAR = 6e6;
// Where an edge leaves the reach is rounded to cairo's 1/256 pixel, which
// turns the edge by a hundred-millionth of a pixel across the target; cairo's
// rasteriser, stepping along edges in its own fixed point, can still make a
// level more or less of such an edge at a pixel it crosses.
constexpr int LEVELS_APART = 1;
// A fill of a path cut to within reach takes a millisecond; the seconds cairo
// took are far beyond.
constexpr unsigned CHILD_SECONDS = 2;

void polygon(cairo_t* cr, const std::vector<std::pair<double, double>>& points) {
    cairo_move_to(cr, points[0].first, points[0].second);
    for (size_t i = 1; i < points.size(); ++i) {
        cairo_line_to(cr, points[i].first, points[i].second);
    }
}

// The corners of a five-pointed star round (16, 12) reaching `radius` out,
// in the order of one stroke: its middle is wound twice.
std::vector<std::pair<double, double>> starCorners(double radius) {
    std::vector<std::pair<double, double>> corners;
    for (int i = 0; i < 5; ++i) {
        const double angle = 2 * std::numbers::pi * (2 * i) / 5;
        corners.emplace_back(16 + radius * std::sin(angle), 12 - radius * std::cos(angle));
    }
    return corners;
}

struct PathCase {
    const char* name;
    std::function<void(cairo_t*)> path;
};

// Paths reaching beyond the reach.
const PathCase REACHING_OUT[] = {
        {"TriangleWithACornerFarRight", [](cairo_t* cr) { polygon(cr, {{0, 3}, {FAR, 4}, {7, 18}}); }},
        {"TriangleWithACornerFarUpAndLeft",
         [](cairo_t* cr) { polygon(cr, {{0, 3}, {-FAR, -FAR}, {7, 18}}); }},
        {"RectangleAroundEverything", [](cairo_t* cr) { cairo_rectangle(cr, -FAR, -FAR, 2 * FAR, 2 * FAR); }},
        // Its longest edges span 2 sin 72 degrees times its reach.
        {"StarReachingFarOut",
         [](cairo_t* cr) {
             polygon(cr, starCorners(4.3e6));
             cairo_close_path(cr);
         }},
        {"OpenSubpathFarOut", [](cairo_t* cr) { polygon(cr, {{2, 2}, {FAR, 5}, {2, 20}}); }},
        {"CurveAcrossTheEdgeOfTheBox",
         [](cairo_t* cr) {
             cairo_move_to(cr, 0, 0);
             cairo_curve_to(cr, 2 * FAR, -5, 2 * FAR, 30, 0, 24);
             cairo_close_path(cr);
         }},
        {"CurveBeyondTheBoxBetweenCornersOnTheTarget",
         [](cairo_t* cr) {
             cairo_move_to(cr, 4, 4);
             cairo_curve_to(cr, -FAR, -FAR, FAR, -FAR, 28, 4);
             cairo_line_to(cr, 16, 20);
         }},
        {"SubpathWhollyBeyondTheBox",
         [](cairo_t* cr) {
             cairo_rectangle(cr, FAR, FAR, 10, 10);
             cairo_rectangle(cr, 3, 3, 9, 9);
         }},
        {"HoleInAnAreaReachingFarOut",
         [](cairo_t* cr) {
             cairo_rectangle(cr, -FAR, -FAR, 2 * FAR, 2 * FAR);
             polygon(cr, {{8, 6}, {8, 18}, {24, 18}, {24, 6}});
             cairo_close_path(cr);
         }},
};

struct DrawingCase {
    const char* name;
    std::function<void(cairo_t*)> draw;
};

const DrawingCase AREA_DRAWINGS[] = {
        {"Fill", [](cairo_t* cr) { cairo_fill(cr); }},
        {"EvenOddFill",
         [](cairo_t* cr) {
             cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
             cairo_fill(cr);
         }},
        {"ClipThenPaint",
         [](cairo_t* cr) {
             cairo_clip(cr);
             cairo_paint(cr);
         }},
};

std::vector<uint32_t> drawPath(const PathCase& path, const DrawingCase& drawing, bool cut) {
    PixelImage image(WIDTH, HEIGHT, BLACK);
    cairo_t* cr = cairo_create(image.surface);
    cairo_set_source_rgb(cr, 1, 0.5, 0);
    path.path(cr);
    if (cut) {
        AreaWithinReach::LastCut lastCut;
        const AreaWithinReach area(cr, Afterwards::PathEnded, lastCut);
        // Every point now lies within reach.
        cairo_path_t* cutPath = cairo_copy_path(cr);
        for (int i = 0; i < cutPath->num_data; i += cutPath->data[i].header.length) {
            for (int p = 1; p < cutPath->data[i].header.length; ++p) {
                const cairo_path_data_t& point = cutPath->data[i + p];
                EXPECT_TRUE(std::fabs(point.point.x) <= REACH && std::fabs(point.point.y) <= REACH)
                        << point.point.x << ", " << point.point.y;
            }
        }
        cairo_path_destroy(cutPath);
        drawing.draw(cr);
    } else {
        drawing.draw(cr);
    }
    cairo_destroy(cr);
    return image.pixels();
}

class AreaReachingOutTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(AreaReachingOutTest, CutToWithinReachDrawsTheSamePixels) {
    for (const DrawingCase& drawing : AREA_DRAWINGS) {
        const std::vector<uint32_t> whole = drawPath(GetParam(), drawing, false);
        const std::vector<uint32_t> cut = drawPath(GetParam(), drawing, true);
        ASSERT_EQ(cut.size(), whole.size());
        EXPECT_LE(levelsApart(cut, whole), LEVELS_APART) << drawing.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, AreaReachingOutTest, ::testing::ValuesIn(REACHING_OUT),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AreaWithinReachTest, APathWithinReachIsLeftAsItIs) {
    PixelImage image(WIDTH, HEIGHT);
    cairo_t* cr = cairo_create(image.surface);
    polygon(cr, {{-REACH, 3}, {REACH, -REACH}, {7, REACH}});
    cairo_move_to(cr, 2, 40);
    cairo_curve_to(cr, 10, -30, 50, 90, 62, 2);
    const std::vector<PathElement> before = elementsOf(cr);
    {
        AreaWithinReach::LastCut lastCut;
        const AreaWithinReach area(cr, Afterwards::PathEnded, lastCut);
        EXPECT_EQ(elementsOf(cr), before);
    }
    cairo_destroy(cr);
}

// A stream may fill one long path again and again: the cut kept for a path
// is taken for the same path again, here a stand-in that shows it was, and
// another path is cut anew.
TEST(AreaWithinReachTest, APathCutBeforeTakesTheCutKeptForIt) {
    PixelImage image(WIDTH, HEIGHT);
    cairo_t* cr = cairo_create(image.surface);
    cairo_rectangle(cr, 1, 2, 3, 4);
    const std::vector<PathElement> standIn = elementsOf(cr);
    cairo_path_t* standInPath = cairo_copy_path(cr);
    cairo_new_path(cr);
    polygon(cr, {{2, 2}, {FAR, 5}, {2, 20}});
    AreaWithinReach::LastCut lastCut;
    {
        const AreaWithinReach area(cr, Afterwards::PathKept, lastCut);
    }
    ASSERT_FALSE(lastCut.cut.empty());
    lastCut.cut.assign(standInPath->data, standInPath->data + standInPath->num_data);
    {
        const AreaWithinReach area(cr, Afterwards::PathKept, lastCut);
        EXPECT_EQ(elementsOf(cr), standIn);
    }
    cairo_new_path(cr);
    polygon(cr, {{2, 2}, {FAR, 6}, {2, 20}});
    {
        const AreaWithinReach area(cr, Afterwards::PathEnded, lastCut);
        EXPECT_NE(elementsOf(cr), standIn);
    }
    cairo_path_destroy(standInPath);
    cairo_destroy(cr);
}

TEST(AreaWithinReachTest, AKeptPathComesBackAsItWas) {
    PixelImage image(WIDTH, HEIGHT);
    cairo_t* cr = cairo_create(image.surface);
    cairo_scale(cr, 2, 3);
    polygon(cr, {{2, 2}, {FAR, 5}, {2, 20}});
    const std::vector<PathElement> before = elementsOf(cr);
    {
        AreaWithinReach::LastCut lastCut;
        const AreaWithinReach area(cr, Afterwards::PathKept, lastCut);
        ASSERT_NE(elementsOf(cr), before);
        cairo_fill_preserve(cr);
    }
    EXPECT_EQ(elementsOf(cr), before);
    cairo_destroy(cr);
}

// cairo pins each point it is given to within its device space less the
// line width: the path given back keeps its far corner all the same.
TEST(AreaWithinReachTest, AKeptPathComesBackAsItWasUnderAWideLine) {
    PixelImage image(WIDTH, HEIGHT);
    cairo_t* cr = cairo_create(image.surface);
    polygon(cr, {{2, 2}, {8e6, 5}, {2, 20}});
    cairo_set_line_width(cr, 3e6);
    const std::vector<PathElement> before = elementsOf(cr);
    {
        AreaWithinReach::LastCut lastCut;
        const AreaWithinReach area(cr, Afterwards::PathKept, lastCut);
        cairo_fill_preserve(cr);
    }
    EXPECT_EQ(elementsOf(cr), before);
    cairo_destroy(cr);
}

// A star whose edges span more than 2^23 pixels, through the output: cairo
// drew whole rows of its middle, wound twice, as outside it.
struct StarCase {
    const char* name;
    int fillRule;
    bool filled;
};

const StarCase STAR_RULES[] = {
        {"Winding", CAIRO_FILL_RULE_WINDING, true},
        {"EvenOdd", CAIRO_FILL_RULE_EVEN_ODD, false},
};

class FarReachingStarTest : public ::testing::TestWithParam<StarCase> {};

TEST_P(FarReachingStarTest, DrawsTheWindingOfItsMiddle) {
    constexpr uint32_t RED = 0xFFFF0000;
    PixelImage image(WIDTH, HEIGHT, BLACK);
    graphics::CairoNativeGraphicsOutput output(image.surface);
    output.doSetColor(graphics::NativeRenderCommandColor::fromARGB(RED));
    output.setFillRule(GetParam().fillRule);
    const std::vector<std::pair<double, double>> corners = starCorners(FAR);
    output.moveTo(corners[0].first, corners[0].second);
    for (size_t i = 1; i < corners.size(); ++i) {
        output.lineTo(corners[i].first, corners[i].second);
    }
    output.fill();

    EXPECT_EQ(image.pixels(), std::vector<uint32_t>(WIDTH * HEIGHT, GetParam().filled ? RED : BLACK));
}

INSTANTIATE_TEST_SUITE_P(Rules, FarReachingStarTest, ::testing::ValuesIn(STAR_RULES),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr double LEFTMOST_X = -8388608 + 256;

void farLeftTriangle(graphics::CairoNativeGraphicsOutput& output, double farX) {
    output.moveTo(0, 3);
    output.lineTo(farX, 4);
    output.lineTo(7, 18);
    output.closePath();
}

struct AreaCase {
    const char* name;
    std::function<void(graphics::CairoNativeGraphicsOutput&)> draw;
};

const AreaCase AREAS[] = {
        {"Fill", [](graphics::CairoNativeGraphicsOutput& o) { o.fill(); }},
        {"FillPreserve", [](graphics::CairoNativeGraphicsOutput& o) { o.fillPreserve(); }},
        {"ClipThenPaint",
         [](graphics::CairoNativeGraphicsOutput& o) {
             o.clip();
             o.paint();
         }},
};

// The triangle with its corner far left, drawn through the output, is drawn as
// the one with that corner 2^23 - 256 pixels left, and at once.
bool drawsTheTriangleAtOnce(const AreaCase& area) {
    PixelImage expected(32, 24, BLACK);
    {
        graphics::CairoNativeGraphicsOutput output(expected.surface);
        output.doSetColor({1, 0, 0, 1});
        farLeftTriangle(output, LEFTMOST_X);
        area.draw(output);
    }
    PixelImage image(32, 24, BLACK);
    graphics::CairoNativeGraphicsOutput output(image.surface);
    output.doSetColor({1, 0, 0, 1});
    farLeftTriangle(output, -1e136);
    area.draw(output);
    return image.pixels() == expected.pixels() && image.pixels() != std::vector<uint32_t>(32 * 24, BLACK);
}

class FarLeftAreaDeathTest : public ::testing::TestWithParam<AreaCase> {};

// In a child, stopped by an alarm when it takes the seconds cairo took.
TEST_P(FarLeftAreaDeathTest, IsDrawnAtOnce) {
    expectDoneInChild(CHILD_SECONDS, [this] { return drawsTheTriangleAtOnce(GetParam()); });
}

INSTANTIATE_TEST_SUITE_P(Operations, FarLeftAreaDeathTest, ::testing::ValuesIn(AREAS),
                         [](const auto& info) { return std::string(info.param.name); });

// Edges millions of pixels long in two clips, as a stream left them with a
// striped rectangle under a transform that squashes it: cairo's fill of a
// stripe under them crashed.
void fillUnderLongClips() {
    PixelImage image(32, 24, BLACK);
    graphics::CairoNativeGraphicsOutput output(image.surface);
    output.doSetColor({1, 0, 0, 1});
    const auto quad = [&output](std::initializer_list<std::pair<double, double>> corners) {
        bool first = true;
        for (const auto& [x, y] : corners) {
            first ? output.moveTo(x, y) : output.lineTo(x, y);
            first = false;
        }
        output.closePath();
    };
    quad({{-8388352, 8388352},
          {1567555.08984375, 8068570.62109375},
          {1500747.51171875, -2022527.6484375},
          {8321802.421875, -1702492.2734375}});
    output.clip();
    quad({{-0.6640625, 2.1484375},
          {10.80078125, 5.6953125},
          {-14512.390625, 46955.23046875},
          {-14523.85546875, 46951.68359375}});
    output.clip();
    output.setFillRule(CAIRO_FILL_RULE_EVEN_ODD);
    quad({{11.09765625, 4.72265625},
          {10.46875, 6.75390625},
          {-36311.328125, 117399.8671875},
          {-36310.69921875, 117397.8359375}});
    output.fill();
}

// A box placed 4.6e18 pixels right of the target after a small one, as a
// stream placed a striped rectangle: cairo keeps its first corner on the very
// end of device space, the others where adding its sides there wraps round,
// and its clipper crashed on the box. The line width and the small box are
// the stream's: under others cairo puts the corner a pixel or two short of
// the end.
void drawBoxAtTheRightEnd(const AreaCase& area) {
    PixelImage image(32, 24, BLACK);
    graphics::CairoNativeGraphicsOutput output(image.surface);
    output.doSetColor({1, 0, 0, 1});
    output.setLineWidth(7.21334e-304);
    output.rectangle(2.4389618094856213e-260, 0.0063476562645519152, 8, 1.0000002388842404);
    output.translate(4620693217682128896.0, 18190320374194176.0);
    output.rectangle(0, 0, 524544, 2097152);
    area.draw(output);
}

class RightEndAreaDeathTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(RightEndAreaDeathTest, IsDrawnWithoutACrash) {
    expectDoneInChild(CHILD_SECONDS, [this] {
        drawBoxAtTheRightEnd(GetParam());
        return true;
    });
}

INSTANTIATE_TEST_SUITE_P(Operations, RightEndAreaDeathTest, ::testing::ValuesIn(AREAS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LongClipsDeathTest, AFillUnderThemIsDrawnWithoutACrash) {
    expectDoneInChild(CHILD_SECONDS, [] {
        fillUnderLongClips();
        return true;
    });
}

// A striped rectangle of 20 x 10 pixels four million pixels right of the
// origin, with stripes wider than device space, clipped to with a path left
// over from the stream: a line from one end of device space to the other
// along y. Each stripe, cut to the square of reach, ran from corner to
// corner of it, 2^23 pixels along x and y, and cairo's clipper crashed
// filling it under that clip. The target lies far from the rectangle, and
// stays as it was.
TEST(FarStripesDeathTest, AreDrawnWithoutACrash) {
    expectDoneInChild(CHILD_SECONDS, [] {
        PixelImage image(32, 24, BLACK);
        graphics::CairoNativeGraphicsOutput output(image.surface);
        output.moveTo(2, 8388606);
        output.lineTo(23, -8388606);
        output.curveTo(25, 10, 10, 0, 0, 0);
        output.paintStripedRect(3997698, 3, 20, 10, {1, 0, 0, 1}, {0, 0, 1, 1}, 3, 16777220);
        return true;
    });
}

}  // namespace
}  // namespace harlix::testing
