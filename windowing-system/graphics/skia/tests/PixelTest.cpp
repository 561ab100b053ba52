// Drawing through the Skia executor, in memory and on the GPU, checked pixel by
// pixel where the arithmetic is exact. The binaries instantiate the paths.

#include <array>
#include <limits>
#include <vector>

#include "graphics/skia/SkiaFixture.h"

namespace harlix::testing {
namespace {

constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t CLEAR = 0;

TEST_P(SkiaPixelTest, FilledRectangleCoversExactlyItsPixels) {
    RenderCommandWriter writer;
    writer.setAntiAliasMode(1).setExactColor(RED).rectangle(1, 1, 2, 2).fill();
    run(writer);
    const std::vector<uint32_t> drawn = pixels();
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;
            EXPECT_EQ(drawn[y * WIDTH + x], inside ? RED : CLEAR) << x << "," << y;
        }
    }
}

TEST_P(SkiaPixelTest, AdjustedColourLiftsBlack) {
    // Operands (50, 250) give midtones 0 and black level 0.2: 0.2 x 255 = 51.
    RenderCommandWriter writer;
    writer.setColorAdjustment(50, 250).setAdjustedColor(0xFF000000).paint();
    run(writer);
    EXPECT_EQ(pixel(0, 0), 0xFF333333u);
}

TEST_P(SkiaPixelTest, PaintWithAlphaReplacesTheColoursAlpha) {
    // A quarter-opaque red painted with alpha 1 is opaque, not a quarter.
    RenderCommandWriter writer;
    writer.setExactColor(0x40FF0000).paintWithAlpha(1.0);
    run(writer);
    EXPECT_EQ(pixel(2, 2), RED);
}

TEST_P(SkiaPixelTest, FillRectangleClampsEveryEdge) {
    struct Case {
        long long x;
        long long y;
        uint32_t expected;
    };
    // Cut to 32 bits, a left edge of 2^33 would become 0 and cover the image;
    // a far edge that wrapped past 2^63 would lie left of the near one.
    constexpr long long NEAR_LIMIT = std::numeric_limits<long long>::max() - 1;
    const std::array<Case, 5> cases = {{{0, 0, RED},
                                        {1LL << 33, 0, CLEAR},
                                        {0, 1LL << 33, CLEAR},
                                        {NEAR_LIMIT, 0, CLEAR},
                                        {0, NEAR_LIMIT, CLEAR}}};
    for (const Case& c : cases) {
        clear();
        executor.getCurrentOutput()->fillRectangle(c.x, c.y, WIDTH, HEIGHT, static_cast<int>(RED));
        EXPECT_EQ(pixel(1, 1), c.expected) << c.x << "," << c.y;
    }
}

// Where a side from 0 to 16 drawn by a mesh's lineTo, whose control points
// lie at its two ends, has come at x: the t of 16 (3t^2 - 2t^3) = x.
double sideParameterAt(double x) {
    double low = 0;
    double high = 1;
    for (int step = 0; step < 40; ++step) {
        const double t = (low + high) / 2;
        (16 * t * t * (3 - 2 * t) < x ? low : high) = t;
    }
    return (low + high) / 2;
}

TEST_P(SkiaPixelTest, MeshPatchBlendsItsCornerColours) {
    // Red, black, blue and magenta at (0, 0), (16, 0), (16, 16) and (0, 16):
    // red falls from 255 to 0 with the parameter along x, blue rises with it
    // along y, and there is no term in both. Skia draws the patch as the
    // triangles of a grid, between whose points the colours run straight:
    // off the curve by up to 4.
    constexpr double GRID = 5;
    constexpr int32_t MESH = 7;
    RenderCommandWriter writer;
    writer.createMeshPattern(MESH).beginPatch(MESH).meshMoveTo(MESH, 0, 0);
    writer.meshLineTo(MESH, 16, 0).meshLineTo(MESH, 16, 16).meshLineTo(MESH, 0, 16);
    writer.setCornerColor(MESH, 0, RED).setCornerColor(MESH, 1, 0xFF000000);
    writer.setCornerColor(MESH, 2, 0xFF0000FF).setCornerColor(MESH, 3, 0xFFFF00FF);
    writer.endPatch(MESH).setColorPattern(MESH).rectangle(0, 0, 16, 16).fill();
    run(writer);
    const std::vector<uint32_t> drawn = pixels();
    for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < 17; ++x) {
            const uint32_t got = drawn[y * WIDTH + x];
            if (x == 16 || y == 16) {
                EXPECT_EQ(got, CLEAR) << x << "," << y;
                continue;
            }
            const double red = 255 * (1 - sideParameterAt(x + 0.5));
            const double blue = 255 * sideParameterAt(y + 0.5);
            EXPECT_EQ(got >> 24, 0xFFu) << x << "," << y;
            EXPECT_NEAR((got >> 16) & 0xFF, red, GRID) << x << "," << y;
            EXPECT_EQ((got >> 8) & 0xFF, 0u) << x << "," << y;
            EXPECT_NEAR(got & 0xFF, blue, GRID) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace harlix::testing
