// The cut of a path to the box round what a drawing can show: areas keep
// the winding of every point within the box, strokes keep the phase of their
// dashes where they come back into it, and what lies within it stays as it
// was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "windowing-system/graphics/core/PathCurve.h"
#include "windowing-system/graphics/core/ViewCut.h"

namespace harlix::testing {
namespace {

using graphics::CutDrawing;
using graphics::CutElement;
using graphics::CutPath;
using graphics::DeviceBox;
using graphics::DevicePath;
using graphics::LinearMap;
using graphics::PathCurve;
using graphics::PathElement;
using graphics::PathPoint;
using graphics::PathVerb;

const DeviceBox BOX{-100, -100, 100, 100};

PathElement cubic(PathPoint b, PathPoint c, PathPoint d) {
    return {PathVerb::Cubic, {b, c, d}};
}

DevicePath polygon(std::initializer_list<PathPoint> points) {
    DevicePath path;
    for (PathPoint p : points) {
        path.push_back(path.empty() ? PathElement::move(p) : PathElement::line(p));
    }
    path.push_back(PathElement::close());
    return path;
}

// Adds the curve as lines within a hundredth of a pixel of it.
void flatten(const PathCurve& curve, std::vector<PathPoint>& line) {
    const graphics::DeviceBox hull = curve.hull();
    const double chordX = curve.end().x - curve.start().x;
    const double chordY = curve.end().y - curve.start().y;
    const double chord = std::hypot(chordX, chordY);
    double bulge = 0;
    for (int i = 1; i < curve.count - 1; ++i) {
        const double across = chord > 0 ? std::fabs((curve.p[i].x - curve.start().x) * chordY -
                                                    (curve.p[i].y - curve.start().y) * chordX) /
                                                  chord
                                        : std::hypot(hull.width(), hull.height());
        bulge = std::max(bulge, across);
    }
    if (bulge < 0.01) {
        line.push_back(curve.end());
        return;
    }
    const auto [first, second] = curve.halves();
    flatten(first, line);
    flatten(second, line);
}

// The path as lines, its curves flattened finely.
std::vector<std::vector<PathPoint>> polylinesOf(const DevicePath& path) {
    std::vector<std::vector<PathPoint>> subpaths;
    PathPoint current{0, 0};
    for (const PathElement& element : path) {
        if (element.verb == PathVerb::Move || subpaths.empty()) {
            subpaths.push_back({element.verb == PathVerb::Move ? element.points[0] : current});
        }
        if (element.verb == PathVerb::Close) {
            subpaths.back().push_back(subpaths.back().front());
            current = subpaths.back().front();
            subpaths.push_back({current});
        } else if (element.isCurve()) {
            flatten(PathCurve::of(current, element), subpaths.back());
        } else if (element.verb == PathVerb::Line) {
            subpaths.back().push_back(element.points[0]);
        }
        if (element.verb != PathVerb::Close) {
            current = element.end();
        }
    }
    return subpaths;
}

// The winding number of the path, each subpath closed, round the point.
int windingRound(const DevicePath& path, PathPoint p) {
    int winding = 0;
    for (std::vector<PathPoint> subpath : polylinesOf(path)) {
        subpath.push_back(subpath.front());
        for (size_t i = 1; i < subpath.size(); ++i) {
            const PathPoint a = subpath[i - 1];
            const PathPoint b = subpath[i];
            const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            if (a.y <= p.y && b.y > p.y && side > 0) {
                ++winding;
            } else if (a.y > p.y && b.y <= p.y && side < 0) {
                --winding;
            }
        }
    }
    return winding;
}

DevicePath elementsOf(const std::vector<CutElement>& cut) {
    DevicePath path;
    for (const CutElement& element : cut) {
        path.push_back(element.element);
    }
    return path;
}

void expectWithin(const DevicePath& path, const DeviceBox& box) {
    for (const PathElement& element : path) {
        for (int i = 0; i < element.pointCount(); ++i) {
            EXPECT_TRUE(box.holds(element.points[i])) << element.points[i].x << ", " << element.points[i].y;
        }
    }
}

TEST(ViewCutTest, APathWithinTheBoxIsHandedOnAsItIs) {
    const DevicePath within = polygon({{-100, -100}, {100, 0}, {0, 100}});
    EXPECT_FALSE(graphics::cutToBox(within, {.drawing = CutDrawing::Area, .box = BOX}));
    DevicePath curved{PathElement::move({0, 0}), cubic({-100, 100}, {100, 100}, {50, -100})};
    EXPECT_FALSE(graphics::cutToBox(curved, {.drawing = CutDrawing::Stroke, .box = BOX}));
}

struct AreaCase {
    const char* name;
    DevicePath path;
};

const AreaCase AREAS[] = {
        {"TriangleWithACornerFarLeft", polygon({{0, 3}, {-1e9, 4}, {7, 18}})},
        {"StarWithPointsFarOut", polygon({{0, -1e6}, {6e5, 8e5}, {-9e5, -3e5}, {9e5, -3e5}, {-6e5, 8e5}})},
        {"LoopRoundTheBoxOutsideIt", polygon({{-1e5, -1e5}, {1e5, -1e5}, {1e5, 1e5}, {-1e5, 1e5}})},
        {"SpiralTwiceRoundTheBox", polygon({{-300, -300},
                                            {300, -300},
                                            {300, 300},
                                            {-350, 300},
                                            {-350, -350},
                                            {350, -350},
                                            {350, 350},
                                            {-400, 350},
                                            {-400, 40},
                                            {50, 40}})},
        {"BandAlongTheDiagonal", polygon({{-1e6, -1e6}, {1e6, 1e6}, {1e6, 1e6 + 30}, {-1e6, -1e6 + 30}})},
        {"CurvesAcrossTheEdge",
         {PathElement::move({-50, 0}), cubic({-4e3, -3e3}, {3e3, 4e3}, {50, 20}),
          cubic({3e5, -90}, {-3e5, 90}, {-50, 0}), PathElement::close()}},
};

class AreaCutTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(AreaCutTest, KeepsTheWindingOfEveryPointWithinTheBox) {
    const DevicePath& path = GetParam().path;
    const std::optional<CutPath> cut = graphics::cutToBox(path, {.drawing = CutDrawing::Area, .box = BOX});
    ASSERT_TRUE(cut);
    const DevicePath cutPath = elementsOf(cut->withDashPeriod(0));
    expectWithin(cutPath, BOX);
    for (double y = -97.5; y < 100; y += 5) {
        for (double x = -97.5; x < 100; x += 5) {
            EXPECT_EQ(windingRound(cutPath, {x, y}), windingRound(path, {x, y})) << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, AreaCutTest, ::testing::ValuesIn(AREAS),
                         [](const auto& info) { return std::string(info.param.name); });

// How long the path runs, in the measure, from its start to where its
// element `index` starts.
double lengthTo(const DevicePath& path, size_t index, const LinearMap& measure) {
    double length = 0;
    PathPoint current{0, 0};
    for (size_t i = 0; i < index; ++i) {
        const PathElement& element = path[i];
        if (element.verb == PathVerb::Line) {
            length += measure.lengthOf(element.points[0].x - current.x, element.points[0].y - current.y);
        }
        if (element.verb != PathVerb::Close) {
            current = element.end();
        }
    }
    return length;
}

double phase(double length, double period) {
    const double within = std::fmod(length, period);
    return within < 0 ? within + period : within;
}

struct StrokeCase {
    const char* name;
    DevicePath path;
    LinearMap toUser;
    // The element that follows where the path comes back into the box.
    size_t original;
};

const LinearMap TURNED_AND_SQUASHED{0.8, -0.3, 0.6, 2.4};

const StrokeCase STROKES[] = {
        {"LineFromFarLeft",
         {PathElement::move({-1e6 + 0.37, 10}), PathElement::line({-50, 10}), PathElement::line({50, 30})},
         {},
         2},
        {"DiagonalUnderATurnedSquash",
         {PathElement::move({-3e5, -2.7e5}), PathElement::line({-20, 4}), PathElement::line({60, 0})},
         TURNED_AND_SQUASHED,
         2},
        {"OutAndBackIn",
         {PathElement::move({0, 0}), PathElement::line({4e5, 7e4}), PathElement::line({-3e5, 9e5}),
          PathElement::line({-30, 30}), PathElement::line({10, 10})},
         {},
         4},
};

class StrokeCutTest : public ::testing::TestWithParam<StrokeCase> {};

// Where the path comes back into the box the cut path has run as far as the
// path had, give or take whole periods of the dashes.
TEST_P(StrokeCutTest, ComesBackIntoTheBoxAtThePhaseOfThePath) {
    const StrokeCase& c = GetParam();
    const DeviceBox shown = BOX.grownBy(-40);
    const std::optional<CutPath> cut = graphics::cutToBox(
            c.path, {.drawing = CutDrawing::Stroke, .box = BOX, .shown = shown, .toUser = c.toUser});
    ASSERT_TRUE(cut);
    for (double period : {3.0, 7.25, 60.0}) {
        const std::vector<CutElement> cutElements = cut->withDashPeriod(period);
        const DevicePath cutPath = elementsOf(cutElements);
        expectWithin(cutPath, BOX);
        // The element that comes back is there, unchanged.
        size_t back = 0;
        while (back < cutElements.size() &&
               cutElements[back].source != static_cast<std::ptrdiff_t>(c.original)) {
            ++back;
        }
        ASSERT_LT(back, cutElements.size());
        EXPECT_NEAR(phase(lengthTo(cutPath, back, c.toUser), period),
                    phase(lengthTo(c.path, c.original, c.toUser), period), 1e-6)
                << period;
        // Nothing laid onto the box comes within reach of what shows.
        for (size_t i = 0; i < back; ++i) {
            if (cutElements[i].source == CutElement::MADE && cutPath[i].verb == PathVerb::Line &&
                i + 1 < back) {
                EXPECT_FALSE(shown.holds(cutPath[i].points[0]));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, StrokeCutTest, ::testing::ValuesIn(STROKES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StrokeCutTest, LeavesOutASubpathThatNeverComesWithinTheBox) {
    const DevicePath path{PathElement::move({-1e6, 500}), PathElement::line({1e6, 600}),
                          PathElement::line({0, 1e5}),    PathElement::close(),
                          PathElement::move({-10, 0}),    PathElement::line({10, 0})};
    const std::optional<CutPath> cut =
            graphics::cutToBox(path, {.drawing = CutDrawing::Stroke, .box = BOX, .shown = BOX.grownBy(-40)});
    ASSERT_TRUE(cut);
    const std::vector<CutElement> elements = cut->withDashPeriod(0);
    ASSERT_EQ(elements.size(), 2U);
    EXPECT_EQ(elements[0].source, 4);
    EXPECT_EQ(elements[1].source, 5);
}

// cairo's dasher measures a curve that passes by the clip as its chord;
// Skia's measures it along.
TEST(StrokeCutTest, MeasuresACurvePassingByAsTheDasherDoes) {
    const DevicePath path{PathElement::move({-50, 0}), PathElement::line({-500, 0}),
                          cubic({-500, 3e4}, {-900, 3e4}, {-900, 0}), PathElement::line({-50, 0}),
                          PathElement::line({50, 0})};
    const PathCurve passingBy = PathCurve::of({-500, 0}, path[2]);
    for (bool asChords : {false, true}) {
        const std::optional<CutPath> cut = graphics::cutToBox(path, {.drawing = CutDrawing::Stroke,
                                                                     .box = BOX,
                                                                     .shown = BOX.grownBy(-40),
                                                                     .curvesPassingByAsChords = asChords});
        ASSERT_TRUE(cut);
        const double period = 7;
        const DevicePath cutPath = elementsOf(cut->withDashPeriod(period));
        size_t back = 0;
        while (back < cutPath.size() &&
               !(cutPath[back].verb == PathVerb::Line && cutPath[back].points[0].x == 50)) {
            ++back;
        }
        ASSERT_LT(back, cutPath.size());
        const double curve = asChords ? 400 : passingBy.length({});
        EXPECT_NEAR(phase(lengthTo(cutPath, back, {}), period), phase(450 + curve + 850, period), 1e-6)
                << asChords;
    }
}

TEST(LengthWithinTest, CountsThePartsOfLinesAndCurvesWithinTheBox) {
    const DevicePath path{PathElement::move({-300, 0}), PathElement::line({300, 0}),
                          PathElement::move({0, -50}),  PathElement::line({0, 50}),
                          PathElement::move({-20, 20}), cubic({-20, 40}, {20, 40}, {20, 20})};
    const PathCurve arch = PathCurve::of({-20, 20}, path[5]);
    const graphics::PathLength within = graphics::lengthWithin(path, BOX, {2, 0, 0, 2});
    EXPECT_NEAR(within.pixels, 200 + 100 + arch.length({}), 1e-9);
    EXPECT_NEAR(within.user, 2 * within.pixels, 1e-9);
}

}  // namespace
}  // namespace harlix::testing
