// What the Cairo output fills, clips to and strokes is cut to the box of
// what its target can show. Within it a drawing is cairo's own: drawn in
// tiles it is what it is drawn whole, and ordinary drawings are exactly what
// cairo draws without the cut. Beyond it, geometry running far out shows in
// the target what the same geometry cut short shows, and costs what that
// costs.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "PathElements.h"
#include "PixelImage.h"
#include "graphics/ViewScenes.h"
#include "graphics/cairo/PlainCairoOutput.h"
#include "process/DoneInChild.h"
#include "windowing-system/graphics/cairo/CairoDevicePath.h"
#include "windowing-system/graphics/cairo/CairoNativeGraphicsOutput.h"
#include "windowing-system/graphics/cairo/CairoResources.h"

namespace harlix::testing {
namespace {

using graphics::CairoNativeGraphicsOutput;
using graphics::NativeRenderCommandGraphicsOutput;

constexpr uint32_t BLACK = 0xFF000000;

template <class Output = CairoNativeGraphicsOutput>
std::vector<uint32_t> drawn(int width, int height, const Drawing& draw) {
    PixelImage image(width, height, BLACK);
    {
        Output output(image.surface);
        draw(output);
    }
    return image.pixels();
}

class TiledSceneTest : public ::testing::TestWithParam<SceneCase> {};

// Within the rasteriser's own edge rounding, which is measured here: cairo
// draws a scene in tiles up to 13 levels from the scene whole, in up to 112
// of its 9,216 pixels (the 60-pixel bevels; a curve's dashes, 1 level in 1
// pixel). The output adds nothing to it.
TEST_P(TiledSceneTest, DrawsInTilesWhatItDrawsWhole) {
    const Drawing& scene = GetParam().draw;
    const auto tiles = [&scene](NativeRenderCommandGraphicsOutput& output) { drawInTiles(output, scene); };
    const std::vector<uint32_t> whole = drawn(SCENE_SIDE, SCENE_SIDE, scene);
    EXPECT_NE(whole, std::vector<uint32_t>(SCENE_SIDE * SCENE_SIDE, BLACK));
    const std::vector<uint32_t> plainWhole = drawn<PlainCairoOutput>(SCENE_SIDE, SCENE_SIDE, scene);
    const std::vector<uint32_t> plainTiles = drawn<PlainCairoOutput>(SCENE_SIDE, SCENE_SIDE, tiles);
    const std::vector<uint32_t> inTiles = drawn(SCENE_SIDE, SCENE_SIDE, tiles);
    EXPECT_LE(levelsApart(inTiles, whole), levelsApart(plainTiles, plainWhole));
    EXPECT_LE(pixelsApart(inTiles, whole), pixelsApart(plainTiles, plainWhole));
}

TEST_P(TiledSceneTest, IsWhatCairoDrawsWithoutTheCut) {
    const Drawing& scene = GetParam().draw;
    const auto tiles = [&scene](NativeRenderCommandGraphicsOutput& output) { drawInTiles(output, scene); };
    EXPECT_EQ(drawn(SCENE_SIDE, SCENE_SIDE, scene), drawn<PlainCairoOutput>(SCENE_SIDE, SCENE_SIDE, scene));
    EXPECT_EQ(drawn(SCENE_SIDE, SCENE_SIDE, tiles), drawn<PlainCairoOutput>(SCENE_SIDE, SCENE_SIDE, tiles));
}

INSTANTIATE_TEST_SUITE_P(Scenes, TiledSceneTest, ::testing::ValuesIn(tiledScenes()),
                         [](const auto& info) { return std::string(info.param.name); });

class FarGeometryTest : public ::testing::TestWithParam<FarDrawing> {};

// Cut where it leaves the box, a line keeps its course but ends elsewhere,
// and cairo's rounding of what it is handed to 24.8 fixed point gives edge
// pixels a few levels more or less: as measured, cairo draws a dashed line
// that starts 2,000 pixels before the target up to 4 levels from the same
// line starting 3,000 pixels before it.
TEST_P(FarGeometryTest, DrawsInTheTargetWhatItDrawsCutShort) {
    const FarDrawing& d = GetParam();
    const std::vector<uint32_t> cutShort = drawn(d.width, d.height, d.cutShort());
    EXPECT_NE(cutShort, std::vector<uint32_t>(d.width * d.height, BLACK));
    EXPECT_LE(levelsApart(drawn(d.width, d.height, d.reachingFar()), cutShort), 4);
}

INSTANTIATE_TEST_SUITE_P(Scenes, FarGeometryTest, ::testing::ValuesIn(farDrawings()),
                         [](const auto& info) { return info.param.name(); });

TEST(ScrolledPlotTest, DrawsWhatThePlotDrawsAtTheOrigin) {
    const std::vector<uint32_t> atOrigin =
            drawn(SCENE_SIDE, SCENE_SIDE, [](auto& output) { drawPlotAt(output, 0); });
    EXPECT_EQ(drawn(SCENE_SIDE, SCENE_SIDE, [](auto& output) { drawPlotAt(output, 1 << 20); }), atOrigin);
}

// A path running far out with curves, filled or stroked keeping it: the
// path comes back as it was built, not as it was cut.
struct KeptCase {
    const char* name;
    std::function<void(CairoNativeGraphicsOutput&)> draw;
};

const KeptCase KEPT[] = {
        {"FillPreserve", [](CairoNativeGraphicsOutput& o) { o.fillPreserve(); }},
        {"StrokePreserve", [](CairoNativeGraphicsOutput& o) { o.strokePreserve(); }},
        {"DashedStrokePreserve",
         [](CairoNativeGraphicsOutput& o) {
             const double dashes[] = {3, 1};
             o.setDash(dashes, 2, 0);
             o.strokePreserve();
         }},
};

class KeptPathTest : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptPathTest, ComesBackAsItWasBuilt) {
    PixelImage image(32, 24, BLACK);
    CairoNativeGraphicsOutput output(image.surface);
    output.doSetColor({1, 0, 0, 1});
    output.moveTo(-3e6, -3e6);
    output.lineTo(3e6, -3e6);
    output.curveTo(2e6, 1e6, 1e6, 3e6, 16, 3e6);
    output.closePath();
    output.moveTo(-2e6, 10);
    output.lineTo(2e6, 14);
    output.arc(16, 12, 1e6, 0, 2);
    const std::vector<PathElement> built = elementsOf(output.getCairoContext());
    GetParam().draw(output);
    EXPECT_EQ(elementsOf(output.getCairoContext()), built);
    EXPECT_NE(image.pixels(), std::vector<uint32_t>(32 * 24, BLACK));
}

INSTANTIATE_TEST_SUITE_P(Drawings, KeptPathTest, ::testing::ValuesIn(KEPT),
                         [](const auto& info) { return std::string(info.param.name); });

// A mesh patch of four colours that does not fold over itself, one corner
// where the case puts it, one side curved.
struct MeshCase {
    const char* name;
    double cornerX;
    double cornerY;
};

const MeshCase MESHES[] = {
        {"WithinTheTarget", 30, 20},
        {"CornerFarUpAndLeft", -30000, -45000},
        {"CornerFarLeft", -60000, 100},
};

void addPatch(graphics::CairoNativeRenderCommandMeshPattern& mesh, const MeshCase& c) {
    mesh.beginPatch();
    mesh.moveTo(c.cornerX, c.cornerY);
    mesh.lineTo(230, 10);
    mesh.curveTo(250, 90, 200, 160, 230, 240);
    mesh.lineTo(10, 230);
    mesh.lineTo(c.cornerX, c.cornerY);
    mesh.setCornerColor(0, {1, 0, 0, 1});
    mesh.setCornerColor(1, {0, 1, 0, 1});
    mesh.setCornerColor(2, {0, 0, 1, 0.5f});
    mesh.setCornerColor(3, {1, 1, 0, 1});
    mesh.endPatch();
}

class MeshInViewTest : public ::testing::TestWithParam<MeshCase> {};

// Painted from the pieces of its patch that can show, the mesh paints what
// cairo paints from the whole patch, within cairo's own rounding, as
// measured: its colours differ by up to 5 levels, and a few pixels along the
// patch's edges, where cairo's mesh rasteriser has no antialiasing, fall in
// or out of it: 9 of 65,536.
TEST_P(MeshInViewTest, PaintsWhatTheWholePatchPaints) {
    constexpr int SIDE = 256;
    graphics::CairoNativeRenderCommandMeshPattern mesh(cairo_pattern_create_mesh());
    addPatch(mesh, GetParam());
    PixelImage plain(SIDE, SIDE, BLACK);
    cairo_t* cr = cairo_create(plain.surface);
    cairo_set_source(cr, mesh.getCairoPattern());
    cairo_paint(cr);
    cairo_destroy(cr);
    const std::vector<uint32_t> cut = drawn(SIDE, SIDE, [&mesh](NativeRenderCommandGraphicsOutput& output) {
        output.setColorPattern(&mesh);
        output.paint();
    });
    EXPECT_LE(pixelsApart(cut, plain.pixels(), 5), 16);
    EXPECT_NE(cut, std::vector<uint32_t>(SIDE * SIDE, BLACK));
}

INSTANTIATE_TEST_SUITE_P(Patches, MeshInViewTest, ::testing::ValuesIn(MESHES),
                         [](const auto& info) { return std::string(info.param.name); });

// Each operation that adds to the path, under a transform that turns and
// scales: the box the output keeps of the path, by which it decides to hand
// a path to cairo as it is, lies within no box that leaves out a point cairo
// holds, control points too.
struct PathStep {
    const char* name;
    std::function<void(CairoNativeGraphicsOutput&)> add;
};

const PathStep PATH_STEPS[] = {
        {"MoveTo", [](CairoNativeGraphicsOutput& o) { o.moveTo(-3e5, 40); }},
        {"LineTo", [](CairoNativeGraphicsOutput& o) { o.lineTo(7e5, -2e5); }},
        {"RelMoveTo", [](CairoNativeGraphicsOutput& o) { o.relMoveTo(-4e5, 9e5); }},
        {"RelLineTo", [](CairoNativeGraphicsOutput& o) { o.relLineTo(6e5, 3e5); }},
        {"CurveTo", [](CairoNativeGraphicsOutput& o) { o.curveTo(-9e5, 1, 2, 8e5, 30, 40); }},
        {"RelCurveTo", [](CairoNativeGraphicsOutput& o) { o.relCurveTo(5e5, -7e5, -8e5, 2, 10, 20); }},
        {"Rectangle", [](CairoNativeGraphicsOutput& o) { o.rectangle(-5e5, 3e5, 2e5, -9e5); }},
        {"RoundedRectangle",
         [](CairoNativeGraphicsOutput& o) { o.roundedRectangle(4e5, -6e5, 3e5, 2e5, 5e4, 15); }},
        {"Arc", [](CairoNativeGraphicsOutput& o) { o.arc(2e5, 1e5, 6e5, 0.5, 4); }},
        {"ArcNegative", [](CairoNativeGraphicsOutput& o) { o.arcNegative(-2e5, 3e5, 4e5, 2, -1); }},
        {"ClosePath", [](CairoNativeGraphicsOutput& o) { o.closePath(); }},
        {"AppendPath",
         [](CairoNativeGraphicsOutput& o) {
             PixelImage other(8, 8);
             CairoNativeGraphicsOutput elsewhere(other.surface);
             elsewhere.moveTo(-8e5, 7e5);
             elsewhere.lineTo(9e5, -6e5);
             const std::unique_ptr<graphics::NativeRenderCommandPath> path(elsewhere.copyPath());
             o.appendPath(path.get());
         }},
        // The current point moves on past the text.
        {"ShowText",
         [](CairoNativeGraphicsOutput& o) {
             o.setFontSize(3e5);
             o.showText("far");
             o.lineTo(30, 40);
         }},
        {"DrawVerticalText",
         [](CairoNativeGraphicsOutput& o) {
             o.setFontSize(2e5);
             o.drawVerticalText(10, 20, "far", {1, 1, 1, 1}, true);
         }},
};

class PathBoundsTest : public ::testing::TestWithParam<PathStep> {};

// The boxes reaching everywhere but just past the point on one side.
std::vector<graphics::DeviceBox> boxesLeavingOut(graphics::PathPoint p) {
    const auto past = [](double value, double direction) { return std::nextafter(value, direction); };
    return {{past(p.x, INFINITY), -INFINITY, INFINITY, INFINITY},
            {-INFINITY, past(p.y, INFINITY), INFINITY, INFINITY},
            {-INFINITY, -INFINITY, past(p.x, -INFINITY), INFINITY},
            {-INFINITY, -INFINITY, INFINITY, past(p.y, -INFINITY)}};
}

TEST_P(PathBoundsTest, LieWithinNoBoxLeavingOutAPointCairoHolds) {
    PixelImage image(32, 24, BLACK);
    CairoNativeGraphicsOutput output(image.surface);
    output.rotate(0.4);
    output.scale(1.5, 0.5);
    output.moveTo(10, 10);
    output.lineTo(20, 15);
    GetParam().add(output);
    const graphics::DevicePath path = graphics::devicePathOf(output.getCairoContext());
    ASSERT_GT(path.size(), 2U);
    for (const graphics::PathElement& element : path) {
        for (int i = 0; i < element.pointCount(); ++i) {
            for (const graphics::DeviceBox& box : boxesLeavingOut(element.points[i])) {
                EXPECT_FALSE(output.getPathBounds().within(box))
                        << element.points[i].x << ", " << element.points[i].y << " left out by " << box.left
                        << ", " << box.top << ", " << box.right << ", " << box.bottom;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, PathBoundsTest, ::testing::ValuesIn(PATH_STEPS),
                         [](const auto& info) { return std::string(info.param.name); });

// Drawings that cost cairo seconds, ended the process or drew wrongly, at
// window size, drawn again and again as streams draw them. Each draws its
// part of the target red.
struct HostileCase {
    const char* name;
    std::function<void(CairoNativeGraphicsOutput&)> draw;
    int times;
};

constexpr int WINDOW_WIDTH = 1920;
constexpr int WINDOW_HEIGHT = 1080;
constexpr unsigned CHILD_SECONDS = 4;

void dashes(CairoNativeGraphicsOutput& o, double on, double off) {
    const double list[] = {on, off};
    o.setDash(list, 2, 0);
}

const HostileCase HOSTILE[] = {
        {"FillWithACornerFarBeyondDeviceSpace",
         [](CairoNativeGraphicsOutput& o) {
             o.moveTo(0, 3);
             o.lineTo(-1e136, 4);
             o.lineTo(7, 18);
             o.closePath();
             o.fill();
         },
         100},
        {"ClipToABoxAtTheRightEndOfDeviceSpace",
         [](CairoNativeGraphicsOutput& o) {
             o.save();
             o.setLineWidth(7.21334e-304);
             o.rectangle(2.4389618094856213e-260, 0.0063476562645519152, 8, 1.0000002388842404);
             o.translate(4620693217682128896.0, 18190320374194176.0);
             o.rectangle(0, 0, 524544, 2097152);
             o.clip();
             o.paint();
             o.restore();
         },
         100},
        {"StripesOfAFarRectangleUnderALongClip",
         [](CairoNativeGraphicsOutput& o) {
             o.moveTo(2, 8388606);
             o.lineTo(23, -8388606);
             o.curveTo(25, 10, 10, 0, 0, 0);
             o.paintStripedRect(3997698, 3, 20, 10, {1, 0, 0, 1}, {0, 0, 1, 1}, 3, 16777220);
         },
         100},
        {"DashedLineToFarLeft",
         [](CairoNativeGraphicsOutput& o) {
             dashes(o, 5, 3);
             o.moveTo(2, 24);
             o.lineTo(-1e7, 0);
             o.stroke();
         },
         100},
        {"CurveToFarLeftAndBack",
         [](CairoNativeGraphicsOutput& o) {
             o.moveTo(8, 16);
             o.curveTo(-4e6, -3e6, -1e7, 8, -1e7, 0);
             o.lineTo(30, 1);
             o.stroke();
         },
         100},
        {"LineFarWiderThanDeviceSpace",
         [](CairoNativeGraphicsOutput& o) {
             o.setLineCap(CAIRO_LINE_CAP_ROUND);
             o.setLineJoin(CAIRO_LINE_JOIN_ROUND);
             o.setLineWidth(8589934592);
             o.moveTo(10, 10);
             o.lineTo(20, 15);
             o.lineTo(12, 30);
             o.stroke();
         },
         100},
        {"WideDashedCircleRoundTheTarget",
         [](CairoNativeGraphicsOutput& o) {
             o.setTolerance(0.128);
             dashes(o, 471, 471);
             o.arc(0, 0, 115154, 0, 2 * 3.141592653589793);
             o.setLineWidth(232994);
             o.stroke();
         },
         100},
        {"WideDashesWithRoundCapsUnderATurn",
         [](CairoNativeGraphicsOutput& o) {
             o.setTolerance(1.0 / 256);
             o.rotate(3.141592653589793);
             o.setLineCap(CAIRO_LINE_CAP_ROUND);
             o.setLineJoin(CAIRO_LINE_JOIN_BEVEL);
             dashes(o, 5149, 1716);
             o.moveTo(0, 0.3);
             o.curveTo(0, 0.3, -1e6, -1e6, -1e6, -1e6);
             o.curveTo(-1.5e6, -1.5e6, -1.97e6, -1.97e6, -1.97e6, -1.97e6);
             o.curveTo(-1e6, -1e6, -1e6, -1e6, 0, 0);
             o.setLineWidth(5.57e6);
             o.stroke();
         },
         100},
        {"FineDashesOfAWideLine",
         [](CairoNativeGraphicsOutput& o) {
             o.setLineCap(CAIRO_LINE_CAP_ROUND);
             o.setLineWidth(1000);
             dashes(o, 1, 1);
             o.moveTo(-5000, 500);
             o.lineTo(7000, 600);
             o.stroke();
         },
         10},
        {"MeshWithACornerFarOut",
         [](CairoNativeGraphicsOutput& o) {
             graphics::CairoNativeRenderCommandMeshPattern mesh(cairo_pattern_create_mesh());
             addPatch(mesh, {"", -60000, -60000});
             o.setColorPattern(&mesh);
             o.paint();
         },
         4},
        {"CurvesBulgingMillionsOfPixelsAcrossTheTarget",
         [](CairoNativeGraphicsOutput& o) {
             o.setTolerance(1.0 / 256);
             o.moveTo(-4e6, 90);
             for (int i = 0; i < 50; ++i) {
                 o.curveTo(2e6, -3e6, -2e6, 3e6, 4e6, 102);
                 o.curveTo(-2e6, -3e6 + 10, 2e6, 3e6 + 10, -4e6, 90);
             }
             o.setLineWidth(3);
             o.stroke();
         },
         20},
};

class HostileDrawingDeathTest : public ::testing::TestWithParam<HostileCase> {};

// In a child, stopped when it has spent the seconds cairo took.
TEST_P(HostileDrawingDeathTest, IsDrawnAtOnceAtWindowSize) {
    const HostileCase& c = GetParam();
    expectDoneInChild(CHILD_SECONDS, [&c] {
        PixelImage image(WINDOW_WIDTH, WINDOW_HEIGHT, BLACK);
        CairoNativeGraphicsOutput output(image.surface);
        output.doSetColor({1, 0, 0, 1});
        for (int i = 0; i < c.times; ++i) {
            output.save();
            c.draw(output);
            output.restore();
            output.newPath();
        }
        return cairo_status(output.getCairoContext()) == CAIRO_STATUS_SUCCESS;
    });
}

INSTANTIATE_TEST_SUITE_P(Drawings, HostileDrawingDeathTest, ::testing::ValuesIn(HOSTILE),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace harlix::testing
