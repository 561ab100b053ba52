// Drawings where the layer in front of cairo and Skia once drew otherwise
// than the plain library: open subpaths filled or clipped to past the box,
// strokes in gradients scrolled in from far user space, dashes along long
// lines, curves and dashed curves past the box, and dots beside a far line.
// Each is drawn through the output and by the plain library, and must lie
// within the library's own rounding (DrawnTwice.h).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "graphics/DrawnTwice.h"

namespace harlix::testing {
namespace {

using graphics::NativeRenderCommandGraphicsOutput;

constexpr unsigned CAP_ROUND = 1;
// The Cairo output's box reaches 65,536 pixels from the clip's middle.
constexpr double BOX_HALF_SIDE = 65536;

const graphics::NativeRenderCommandColor ORANGE{0.9f, 0.5f, 0.1f, 0.8f};
const graphics::NativeRenderCommandColor TEAL{0.1f, 0.7f, 0.6f, 1};

struct PlainLibraryCase {
    const char* name;
    Backend backend;
    DrawingFrame frame;
    std::function<void(NativeRenderCommandGraphicsOutput&)> draw;
};

void dashes(NativeRenderCommandGraphicsOutput& o, double on, double off) {
    const double list[] = {on, off};
    o.setDash(list, 2, 0);
}

// The pie of a circle reaching far beyond the box, its two straight sides
// from the middle of the target, left open.
void openPie(NativeRenderCommandGraphicsOutput& o) {
    o.doSetColor(ORANGE);
    o.moveTo(400, 300);
    o.arc(400, 300, 90000, 0.5, 0.9);
}

// A triangle from the middle of the target to two corners beyond the box,
// left open.
void openFarTriangle(NativeRenderCommandGraphicsOutput& o) {
    o.doSetColor(ORANGE);
    o.moveTo(400, 300);
    o.lineTo(1e5, 1.2e5);
    o.lineTo(1e5, 1.4e5);
}

// A right triangle over the target, left open, its corners 3e5 pixels out
// to either side: the line that closes it crosses the target's lower half.
// Each side spans little along one axis, as cairo draws right.
void openTriangleOverTheTarget(NativeRenderCommandGraphicsOutput& o) {
    o.doSetColor(TEAL);
    o.moveTo(-3e5, -100);
    o.lineTo(3e5, -100);
    o.lineTo(3e5, 2000);
}

// A plot of a line and a curve built `offset` units right of the origin and
// brought into view, stroked in a gradient built there too.
void gradientPlotAt(NativeRenderCommandGraphicsOutput& o, double offset, bool radial) {
    o.translate(-offset, 0);
    const std::unique_ptr<graphics::NativeRenderCommandGradientPattern> gradient(
            radial ? o.createRadialGradient(offset + 300, 200, 10, offset + 320, 240, 300)
                   : o.createLinearGradient(offset, 0, offset + 640, 480));
    gradient->addColorStop(0, {1, 0.2f, 0.1f, 1});
    gradient->addColorStop(0.5, {0.1f, 1, 0.3f, 1});
    gradient->addColorStop(1, {0.2f, 0.3f, 1, 1});
    o.setColorPattern(gradient.get());
    o.setLineWidth(6);
    o.moveTo(offset + 20, 240);
    for (int i = 1; i <= 60; ++i) {
        o.lineTo(offset + 20 + 10 * i, 240 + 150 * std::sin(i * 0.21));
    }
    o.stroke();
    o.setLineWidth(12);
    o.moveTo(offset + 40, 440);
    o.curveTo(offset + 200, 20, offset + 420, 470, offset + 620, 60);
    o.stroke();
}

// Round-capped lines 30 pixels wide across the target from far left to far
// right, dashed {20, 20}.
void wideDashedLines(NativeRenderCommandGraphicsOutput& o, int lines) {
    o.doSetColor(TEAL);
    o.setLineWidth(30);
    o.setLineCap(CAP_ROUND);
    dashes(o, 20, 20);
    for (int i = 0; i < lines; ++i) {
        o.moveTo(-50000, 60 + 100 * i);
        o.lineTo(50000, 60 + 100 * i);
    }
    o.stroke();
}

// Gridlines a pixel wide dashed {2, 2} from far left to far right, 16 pixels
// apart, as under a tile of a window being redrawn.
void dashedGridlines(NativeRenderCommandGraphicsOutput& o, int lines) {
    o.doSetColor(TEAL);
    o.setLineWidth(1);
    dashes(o, 2, 2);
    for (int i = 0; i < lines; ++i) {
        o.moveTo(-50000, 296.5 + 16 * (i - lines / 2));
        o.lineTo(50000, 296.5 + 16 * (i - lines / 2));
    }
    o.stroke();
}

void curveFarLeftToFarRight(NativeRenderCommandGraphicsOutput& o) {
    o.doSetColor(ORANGE);
    o.setLineWidth(3);
    o.moveTo(-20000, 400);
    o.curveTo(0, -300, 600, 900, 20000, 100);
    o.stroke();
}

// A dashed line from the middle of a 640 x 480 target up to `beyond` pixels
// past the top of the Cairo output's box, curving back down into the target
// and on across it.
void dashedCurveBeyondTheBox(NativeRenderCommandGraphicsOutput& o, double beyond) {
    o.doSetColor(TEAL);
    o.setLineWidth(2);
    dashes(o, 6, 4);
    // A cubic with both control points at one height peaks at 3/4 of it.
    const double peak = 240 - BOX_HALF_SIDE - beyond;
    const double controls = 240 + (peak - 240) / 0.75;
    o.moveTo(320, 240);
    o.curveTo(320, controls, 640, controls, 640, 240);
    o.lineTo(0, 260);
    o.stroke();
}

// Five dots 10 pixels wide, and a line from `reach` pixels left of the
// target to as far right of it, in one stroke.
void dotsBesideAFarLine(NativeRenderCommandGraphicsOutput& o, double reach) {
    o.doSetColor(ORANGE);
    o.setLineWidth(10);
    o.setLineCap(CAP_ROUND);
    for (int i = 0; i < 5; ++i) {
        o.moveTo(40 + 60 * i, 50);
        o.closePath();
    }
    o.moveTo(-reach, 200);
    o.lineTo(reach, 210);
    o.stroke();
}

const DrawingFrame WINDOW{800, 600};
const DrawingFrame SMALL_WINDOW{640, 480};
const DrawingFrame LARGE_WINDOW{1920, 1080};
const DrawingFrame TILE{800, 600, true, 0, 288};

const PlainLibraryCase CASES[] = {
        {"OpenPieReachingFarFillsWhatCairoFills", Backend::CAIRO, WINDOW,
         [](auto& o) {
             openPie(o);
             o.fill();
         }},
        {"OpenTriangleReachingFarFillsWhatCairoFills", Backend::CAIRO, WINDOW,
         [](auto& o) {
             openFarTriangle(o);
             o.fill();
         }},
        {"OpenTriangleOverTheTargetFillsWhatCairoFills", Backend::CAIRO, LARGE_WINDOW,
         [](auto& o) {
             openTriangleOverTheTarget(o);
             o.fill();
         }},
        {"OpenPieReachingFarClipsAsCairoClips", Backend::CAIRO, WINDOW,
         [](auto& o) {
             openPie(o);
             o.clip();
             o.paint();
         }},
        {"GradientStrokeScrolledFrom70000ShowsSkiasColours", Backend::SKIA, SMALL_WINDOW,
         [](auto& o) { gradientPlotAt(o, 70000, false); }},
        {"GradientStrokeScrolledFrom2To20ShowsSkiasColours", Backend::SKIA, SMALL_WINDOW,
         [](auto& o) { gradientPlotAt(o, 1 << 20, false); }},
        {"RadialGradientStrokeScrolledFrom70000ShowsSkiasColours", Backend::SKIA, SMALL_WINDOW,
         [](auto& o) { gradientPlotAt(o, 70000, true); }},
        {"TwoWideDashedLinesAcrossKeepTheirDashes", Backend::SKIA, WINDOW,
         [](auto& o) { wideDashedLines(o, 2); }},
        {"FiveWideDashedLinesAcrossKeepTheirDashes", Backend::SKIA, WINDOW,
         [](auto& o) { wideDashedLines(o, 5); }},
        {"SixDashedGridlinesInATileKeepTheirDashesOnCairo", Backend::CAIRO, TILE,
         [](auto& o) { dashedGridlines(o, 6); }},
        {"TwentyFourDashedGridlinesInATileKeepTheirDashesOnCairo", Backend::CAIRO, TILE,
         [](auto& o) { dashedGridlines(o, 24); }},
        {"EighteenDashedGridlinesInATileKeepTheirDashesOnSkia", Backend::SKIA, TILE,
         [](auto& o) { dashedGridlines(o, 18); }},
        {"TwentyFourDashedGridlinesInATileKeepTheirDashesOnSkia", Backend::SKIA, TILE,
         [](auto& o) { dashedGridlines(o, 24); }},
        {"CurveReachingFarIsStrokedWhereSkiaStrokesIt", Backend::SKIA, SMALL_WINDOW, curveFarLeftToFarRight},
        {"DashedCurve2000BeyondTheBoxComesBackInPhase", Backend::CAIRO, SMALL_WINDOW,
         [](auto& o) { dashedCurveBeyondTheBox(o, 2000); }},
        {"DashedCurve10000BeyondTheBoxComesBackInPhase", Backend::CAIRO, SMALL_WINDOW,
         [](auto& o) { dashedCurveBeyondTheBox(o, 10000); }},
        {"DashedCurve40000BeyondTheBoxComesBackInPhase", Backend::CAIRO, SMALL_WINDOW,
         [](auto& o) { dashedCurveBeyondTheBox(o, 40000); }},
        {"DotsBesideALineReachingFarStayOnCairo", Backend::CAIRO, WINDOW,
         [](auto& o) { dotsBesideAFarLine(o, 2e5); }},
        {"DotsBesideALineReachingFarStayOnSkia", Backend::SKIA, WINDOW,
         [](auto& o) { dotsBesideAFarLine(o, 2e5); }},
        {"DotsBesideALine5000OutStayOnSkia", Backend::SKIA, WINDOW,
         [](auto& o) { dotsBesideAFarLine(o, 5000); }},
};

class PlainLibraryCaseTest : public ::testing::TestWithParam<PlainLibraryCase> {};

TEST_P(PlainLibraryCaseTest, DrawsWhatThePlainLibraryDraws) {
    const PlainLibraryCase& c = GetParam();
    const Rounding rounding = roundingOf(c.backend);
    const DrawnTwice drawn =
            drawnTwice(c.backend, c.frame, [&c](auto& output, DrawingImage&) { c.draw(output); });
    EXPECT_NE(drawn.plainly, std::vector<uint32_t>(drawn.plainly.size(), 0xFF000000));
    const Difference difference = differenceOf(drawn, c.frame, rounding);
    EXPECT_TRUE(difference.within(rounding))
            << nameOf(c.backend) << " on " << c.frame.text() << ": " << difference.text();
}

INSTANTIATE_TEST_SUITE_P(Drawings, PlainLibraryCaseTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace harlix::testing
