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

// Lines through the points, a subpath left open.
DevicePath openPolyline(std::initializer_list<PathPoint> points) {
    DevicePath path;
    for (PathPoint p : points) {
        path.push_back(path.empty() ? PathElement::move(p) : PathElement::line(p));
    }
    return path;
}

DevicePath polygon(std::initializer_list<PathPoint> points) {
    DevicePath path = openPolyline(points);
    path.push_back(PathElement::close());
    return path;
}

// Adds the curve as lines within a hundredth of a pixel of it.
void flatten(const PathCurve& curve, std::vector<PathPoint>& line) {
    const graphics::DeviceBox hull = curve.hull();
    const double chordX = curve.end().x - curve.start().x;
    const double chordY = curve.end().y - curve.start().y;
    const double chord = std::hypot(chordX, chordY);
    // The greatest distance of an inner control point from the line through the ends. A Bézier
    // curve lies in the hull of its control points, so it strays no farther from that line than
    // this.
    double bulge = 0;
    for (int i = 1; i < curve.count - 1; ++i) {
        // The cross product over the chord's length is the distance from the line: for a chord
        // from (0, 0) to (10, 0) and a control point at (3, 4) it is 40 / 10 = 4. Ends that
        // coincide give no line to measure from, so the hull's diagonal stands in, and a loop is
        // halved rather than dropped as a point.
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
    // The first half goes first to keep the points in the order of the path; its end is where the
    // second half starts.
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
            // What follows a close without a move goes on from the start of the closed subpath. If
            // a move follows instead, this is left as a lone point, which adds nothing to a
            // winding.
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
        // An open subpath gets its closing side here, as a fill would give it. One closed already
        // gets a side of no length, which neither test below counts.
        subpath.push_back(subpath.front());
        for (size_t i = 1; i < subpath.size(); ++i) {
            const PathPoint a = subpath[i - 1];
            const PathPoint b = subpath[i];
            const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            // Counts the sides that a ray from p towards greater x crosses. A side holds its end
            // of lesser y but not the other, so a path that passes through a corner level with p
            // is counted once there. For the square (0, 0), (10, 0), (10, 10), (0, 10) and p = (5,
            // 5), the side at x = 10 gives 50 and adds one; the side at x = 0 also gives 50 but
            // runs the other way and adds none, so the winding is 1.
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
            // Control points are checked as well as ends: with them in the box, the curve is too.
            EXPECT_TRUE(box.holds(element.points[i])) << element.points[i].x << ", " << element.points[i].y;
        }
    }
}

TEST(ViewCutTest, APathWithinTheBoxIsHandedOnAsItIs) {
    const DevicePath within = polygon({{-100, -100}, {100, 0}, {0, 100}});
    EXPECT_FALSE(graphics::cutToBox(within, {.drawing = CutDrawing::Area, .box = BOX}));
    DevicePath curved{PathElement::move({0, 0}), cubic({-100, 100}, {100, 100}, {50, -100})};
    EXPECT_FALSE(graphics::cutToBox(curved, {.drawing = CutDrawing::Stroke, .box = BOX, .shown = BOX}));
}

struct AreaCase {
    const char* name;
    DevicePath path;
};

// These paths reach beyond the box, as the test requires that there be a cut. The spiral checks
// windings other than 0 and 1: its winding is 2 at (0, -50), but 1 at (-90, 0), which lies across
// its closing side.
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
        // A fill closes what is left open: from where the path ends, far out,
        // back to where it started.
        {"OpenSliceReachingFar", openPolyline({{0, 0}, {1e5, 1.2e5}, {1e5, 1.4e5}})},
        {"OpenTriangleRoundTheBox", openPolyline({{-3e5, -3e5}, {3e5, -3e5}, {0, 3e5}})},
        {"OpenCurveThenAnotherSubpath",
         {PathElement::move({-1e4, 30}), cubic({0, -5e4}, {2e4, 4e4}, {1e4, 60}),
          PathElement::move({-20, -20}), PathElement::line({20, -20}), PathElement::line({1e6, 1e6})}},
};

class AreaCutTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(AreaCutTest, KeepsTheWindingOfEveryPointWithinTheBox) {
    const DevicePath& path = GetParam().path;
    const std::optional<CutPath> cut = graphics::cutToBox(path, {.drawing = CutDrawing::Area, .box = BOX});
    ASSERT_TRUE(cut);
    const DevicePath cutPath = elementsOf(cut->withDashPeriod(0));
    expectWithin(cutPath, BOX);
    // The samples are the middles of cells five pixels wide, 40 by 40 of them from -97.5 to 97.5.
    // They keep off the edges of the box, where pieces laid by the cut may run and the winding is
    // not settled.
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
        // Lines alone add length. A curve moves the current point without adding to the sum, and a
        // close changes neither, so what comes before the index should be moves and lines.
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
    // The remainder takes the sign of the length, so a negative one is moved up a period: -1 with
    // period 7 gives 6. The period must not be 0.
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

// Lengthens some directions more than others, so pixels do not turn into user units by one factor:
// the run beyond the box has to be measured through the map.
const LinearMap TURNED_AND_SQUASHED{0.8, -0.3, 0.6, 2.4};

// In the first case the path runs 1e6 - 0.37 - 50 = 999,949.63 before element 2, so with a period
// of 3 that element has to start at phase 1.63.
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
        // An element kept from the path carries its index there as its source, so this finds the
        // one that comes back wherever the cut has put it.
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
            // The last line before the returning element is exempt, as it may end where that
            // element starts, which can be in view: (-50, 10) in the first case.
            if (cutElements[i].source == CutElement::MADE && cutPath[i].verb == PathVerb::Line &&
                i + 1 < back) {
                EXPECT_FALSE(shown.holds(cutPath[i].points[0]));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, StrokeCutTest, ::testing::ValuesIn(STROKES),
                         [](const auto& info) { return std::string(info.param.name); });

// A subpath whose closing side alone crosses what can show shows there.
TEST(StrokeCutTest, KeepsASubpathThatOnlyItsClosingSideBringsIntoReach) {
    // The two drawn sides stay clear of the shown box; the closing side from (90, 90) to (-90,
    // -80) passes through (0, 5), inside it.
    const DevicePath path{PathElement::move({-90, -80}), PathElement::line({-90, 80}),
                          PathElement::line({90, 90}), PathElement::close()};
    const std::optional<CutPath> cut = graphics::cutToBox(
            path, {.drawing = CutDrawing::Stroke, .box = BOX, .shown = {-20, -20, 20, 20}});
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->withDashPeriod(0).size(), path.size());
}

TEST(StrokeCutTest, KeepsADotWithinTheBox) {
    // A move and a close make a subpath of no length, which round or square caps can still show as
    // a dot. The line after it runs far out on both sides, so that there is something to cut.
    const DevicePath path{PathElement::move({10, 10}), PathElement::close(), PathElement::move({-1e6, 0}),
                          PathElement::line({1e6, 0})};
    const std::optional<CutPath> cut =
            graphics::cutToBox(path, {.drawing = CutDrawing::Stroke, .box = BOX, .shown = BOX.grownBy(-40)});
    ASSERT_TRUE(cut);
    const std::vector<CutElement> elements = cut->withDashPeriod(0);
    ASSERT_GE(elements.size(), 2U);
    EXPECT_EQ(elements[0].source, 0);
    EXPECT_EQ(elements[1].source, 1);
}

// Neither a subpath that runs round the box, beyond it, nor one within it
// but out of reach of the clip shows, and neither is walked by a dasher.
TEST(StrokeCutTest, LeavesOutASubpathThatNeverComesWithinReachOfTheClip) {
    // Elements 0 to 3 stay at y = 500 and beyond, 4 and 5 cross the shown box, and 6 to 9 lie in
    // the box but past 60, where the shown box ends.
    const DevicePath path{PathElement::move({-1e6, 500}), PathElement::line({1e6, 600}),
                          PathElement::line({0, 1e5}),    PathElement::close(),
                          PathElement::move({-10, 0}),    PathElement::line({10, 0}),
                          PathElement::move({70, 70}),    PathElement::line({90, 70}),
                          PathElement::line({90, 90}),    PathElement::close()};
    const std::optional<CutPath> cut =
            graphics::cutToBox(path, {.drawing = CutDrawing::Stroke, .box = BOX, .shown = BOX.grownBy(-40)});
    ASSERT_TRUE(cut);
    const std::vector<CutElement> elements = cut->withDashPeriod(0);
    ASSERT_EQ(elements.size(), 2U);
    EXPECT_EQ(elements[0].source, 4);
    EXPECT_EQ(elements[1].source, 5);
}

// Each backend's dasher measures a curve beyond the box as it flattens it.
TEST(StrokeCutTest, MeasuresACurveBeyondTheBoxAsTheDasherDoes) {
    using Flatness = graphics::CurveFlattening::Flatness;
    // The path leaves the box by a line, turns back on a curve wholly outside it and returns by a
    // line along y = 0, so the phase at the last element depends on how the curve is measured.
    const DevicePath path{PathElement::move({-50, 0}), PathElement::line({-500, 0}),
                          cubic({-500, 3e4}, {-900, 3e4}, {-900, 0}), PathElement::line({-50, 0}),
                          PathElement::line({50, 0})};
    const PathCurve curve = PathCurve::of({-500, 0}, path[2]);
    for (const graphics::CurveFlattening flattening :
         {graphics::CurveFlattening{Flatness::ControlPointsNearChord, 0.1},
          graphics::CurveFlattening{Flatness::NearChordAlongAxes, 0.5}}) {
        const std::optional<CutPath> cut = graphics::cutToBox(path, {.drawing = CutDrawing::Stroke,
                                                                     .box = BOX,
                                                                     .shown = BOX.grownBy(-40),
                                                                     .flattening = flattening});
        ASSERT_TRUE(cut);
        const double period = 7;
        const DevicePath cutPath = elementsOf(cut->withDashPeriod(period));
        size_t back = 0;
        while (back < cutPath.size() &&
               !(cutPath[back].verb == PathVerb::Line && cutPath[back].points[0].x == 50)) {
            ++back;
        }
        ASSERT_LT(back, cutPath.size());
        const double measured = curve.flattenedLength(flattening, {});
        // 450 is the line from x = -50 to -500 and 850 the one from -900 back to -50; the curve
        // between them counts as long as the flattening makes it, not as long as it is.
        EXPECT_NEAR(phase(lengthTo(cutPath, back, {}), period), phase(450 + measured + 850, period), 1e-6);
        // Flattened, the curve is measured shorter than it is, by more than
        // the phase is kept to.
        EXPECT_GT(curve.length({}) - measured, 1e-2);
    }
}

TEST(FlattenedLengthTest, FallsShortOfTheCurveAsTheTolerancePermits) {
    const PathCurve arch{PathVerb::Cubic, {{0, 0}, {0, 3e3}, {4e3, 3e3}, {4e3, 0}}, 4};
    const double length = arch.length({});
    using Flatness = graphics::CurveFlattening::Flatness;
    for (const Flatness flatness : {Flatness::ControlPointsNearChord, Flatness::NearChordAlongAxes}) {
        double previous = 0;
        // From coarse to fine: finer chords follow the curve more closely, so the lengths rise but
        // stay short of the curve's own.
        for (const double tolerance : {8.0, 0.5, 0.1, 0.001}) {
            const double flattened = arch.flattenedLength({flatness, tolerance}, {});
            EXPECT_LT(flattened, length);
            EXPECT_GT(flattened, previous);
            previous = flattened;
        }
        // Counted in at most 1,024 chords, the finest flattening falls short by
        // a few thousandths.
        EXPECT_NEAR(previous, length, 1e-2);
    }
    // In user units: twice as long under a map that doubles.
    const graphics::CurveFlattening cairo{Flatness::ControlPointsNearChord, 0.1};
    EXPECT_DOUBLE_EQ(arch.flattenedLength(cairo, {2, 0, 0, 2}), 2 * arch.flattenedLength(cairo, {}));
    // Its control points are evenly spaced along one line, so chords coincide with the curve and
    // the length is exact however it is split.
    const PathCurve straight{PathVerb::Cubic, {{0, 0}, {10, 5}, {20, 10}, {30, 15}}, 4};
    EXPECT_DOUBLE_EQ(straight.flattenedLength(cairo, {}), std::hypot(30, 15));
}

TEST(ViewCutTest, CutsADashedStrokeCloseToWhatCanShow) {
    const DeviceBox shown{0, 0, 800, 600};
    const DeviceBox outer{-1e5, -1e5, 1e5, 1e5};
    const DeviceBox close = graphics::dashedStrokeBox(shown, 4, outer);
    EXPECT_EQ(close.left, -4096);
    EXPECT_EQ(close.bottom, 600 + 4096);
    // Room for the spikes of a long period: half a period out and back, in at
    // most 32 spikes.
    const DeviceBox roomy = graphics::dashedStrokeBox(shown, 1e6, outer);
    // For this period that is 1e6 / 2 / 32 = 15,625 pixels.
    EXPECT_EQ(roomy.left, -1e6 / 64);
    // By the same sum the margin would be 1e9 / 64 = 15,625,000 pixels, far past the outer box,
    // which sets the limit.
    EXPECT_EQ(graphics::dashedStrokeBox(shown, 1e9, outer).right, outer.right);
}

TEST(LengthsWithinTest, CountThePartsOfLinesAndCurvesWithinEachBox) {
    // A line across the box and beyond it, then a line and an arch within it. Cut to the box they
    // measure 200, 100 and the arch's own length; in whole, the first is 600.
    const DevicePath path{PathElement::move({-300, 0}), PathElement::line({300, 0}),
                          PathElement::move({0, -50}),  PathElement::line({0, 50}),
                          PathElement::move({-20, 20}), cubic({-20, 40}, {20, 40}, {20, 20})};
    const PathCurve arch = PathCurve::of({-20, 20}, path[5]);
    const graphics::PathLengths within =
            graphics::lengthsWithin(path, BOX, {-10, -100, 10, 100}, {2, 0, 0, 2});
    EXPECT_NEAR(within.outer.pixels, 200 + 100 + arch.length({}), 1e-9);
    EXPECT_NEAR(within.outer.user, 2 * within.outer.pixels, 1e-9);
    // The arch runs within the inner box from x = -10 to 10: summed finely.
    double archWithin = 0;
    PathPoint last = arch.start();
    for (int i = 1; i <= 100000; ++i) {
        const double t = i / 100000.0;
        const double u = 1 - t;
        const PathPoint p{u * u * u * -20 + 3 * u * u * t * -20 + 3 * u * t * t * 20 + t * t * t * 20,
                          u * u * u * 20 + 3 * u * u * t * 40 + 3 * u * t * t * 40 + t * t * t * 20};
        // A step counts when both its ends are within the inner box, whose sides at x = -10 and 10
        // are the ones the arch meets. The two steps that straddle them are lost, at most 0.0012
        // pixels each, well within the 0.01 allowed below.
        if (std::fabs(p.x) <= 10 && std::fabs(last.x) <= 10) {
            archWithin += std::hypot(p.x - last.x, p.y - last.y);
        }
        last = p;
    }
    // 20 is the part of the first line from x = -10 to 10; the second line runs along x = 0 and
    // counts in full.
    EXPECT_NEAR(within.inner.pixels, 20 + 100 + archWithin, 0.01);
    EXPECT_NEAR(within.inner.user, 2 * within.inner.pixels, 1e-9);
    EXPECT_NEAR(within.whole.pixels, 600 + 100 + arch.length({}), 1e-9);
    EXPECT_NEAR(within.whole.user, 2 * within.whole.pixels, 1e-9);
}

}  // namespace
}  // namespace harlix::testing
