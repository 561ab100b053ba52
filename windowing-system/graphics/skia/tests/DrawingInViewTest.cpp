// The Skia output shows a drawing the same wherever and however it is drawn:
// in tiles as whole, running far out as cut short, scrolled into view from
// far out in user space as drawn in view. Its dashed strokes are cut to the
// box round what the canvas can show, where Skia's dasher would walk every
// dash of them, and keep their phase there.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "graphics/PixelsApart.h"
#include "graphics/ViewScenes.h"
#include "graphics/skia/PlainSkiaOutput.h"
#include "graphics/skia/SkiaFixture.h"

namespace harlix::testing {
namespace {

using graphics::NativeRenderCommandGraphicsOutput;

// A drawing on a raster image of its own, over opaque black, through the
// output or through one without the cut.
class Canvas : protected SkiaDrawing {
public:
    Canvas(int width, int height) : SkiaDrawing(PixelPath::MEMORY, width, height) {
        output().doSetColor({0, 0, 0, 1});
        output().paint();
    }
    std::vector<uint32_t> drawn(const Drawing& draw) {
        draw(output());
        return pixels();
    }
    std::vector<uint32_t> drawnPlainly(const Drawing& draw) {
        auto* provider = dynamic_cast<graphics::SkiaSurfaceProvider*>(output().getProvider());
        {
            PlainSkiaOutput plain(*provider);
            draw(plain);
            plain.beforeDelete();
        }
        return pixels();
    }
};

std::vector<uint32_t> drawn(int width, int height, const Drawing& draw) {
    return Canvas(width, height).drawn(draw);
}

std::vector<uint32_t> drawnPlainly(int width, int height, const Drawing& draw) {
    return Canvas(width, height).drawnPlainly(draw);
}

class TiledSceneTest : public ::testing::TestWithParam<SceneCase> {};

// Skia's own edge rounding under a clip, measured here, gives a tile up to 51
// levels other than the whole scene in up to 404 of its 9,216 pixels (the
// crossing fills; the 60-pixel joins 25 to 31 levels). The output adds
// nothing to it: drawn whole or in tiles, each scene is what Skia draws.
TEST_P(TiledSceneTest, DrawsInTilesWhatSkiaDrawsInTiles) {
    const Drawing& scene = GetParam().draw;
    const auto tiles = [&scene](NativeRenderCommandGraphicsOutput& output) { drawInTiles(output, scene); };
    EXPECT_EQ(drawn(SCENE_SIDE, SCENE_SIDE, scene), drawnPlainly(SCENE_SIDE, SCENE_SIDE, scene));
    EXPECT_EQ(drawn(SCENE_SIDE, SCENE_SIDE, tiles), drawnPlainly(SCENE_SIDE, SCENE_SIDE, tiles));
}

INSTANTIATE_TEST_SUITE_P(Scenes, TiledSceneTest, ::testing::ValuesIn(tiledScenes()),
                         [](const auto& info) { return std::string(info.param.name); });

class FarGeometryTest : public ::testing::TestWithParam<FarDrawing> {};

// Within Skia's own rounding of floats, as measured: Skia draws a dashed
// line along the diagonal that starts 2,000 pixels before the target 8
// levels from the same line starting 4,000 pixels before it, and the slanted
// stroke reaching 30,000 pixels out, which the output hands it as it is, 9
// levels from the same stroke cut short.
TEST_P(FarGeometryTest, DrawsInTheTargetWhatItDrawsCutShort) {
    const FarDrawing& d = GetParam();
    EXPECT_LE(levelsApart(drawn(d.width, d.height, d.reachingFar()), drawn(d.width, d.height, d.cutShort())),
              9);
}

INSTANTIATE_TEST_SUITE_P(Scenes, FarGeometryTest, ::testing::ValuesIn(farDrawings()),
                         [](const auto& info) { return info.param.name(); });

TEST(ScrolledPlotTest, DrawsWhatThePlotDrawsAtTheOrigin) {
    const std::vector<uint32_t> atOrigin =
            drawn(SCENE_SIDE, SCENE_SIDE, [](auto& output) { drawPlotAt(output, 0); });
    EXPECT_NE(atOrigin, std::vector<uint32_t>(SCENE_SIDE * SCENE_SIDE, 0xFF000000));
    EXPECT_EQ(drawn(SCENE_SIDE, SCENE_SIDE, [](auto& output) { drawPlotAt(output, 1 << 20); }), atOrigin);
}

}  // namespace
}  // namespace harlix::testing
