// Drawing through the Skia executor into memory, checked pixel by pixel where
// the arithmetic is exact.

#include <algorithm>
#include <array>

#include "SkiaFixture.h"

namespace harlix::testing {
namespace {

constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t BLUE = 0xFF0000FF;
constexpr uint32_t CLEAR = 0;

using RasterPixelTest = SkiaRasterTest;

TEST_F(RasterPixelTest, FilledRectangleCoversExactlyItsPixels) {
    RenderCommandWriter writer;
    writer.setAntiAliasMode(1).setExactColor(RED).rectangle(1, 1, 2, 2).fill();
    run(writer);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;
            EXPECT_EQ(pixel(x, y), inside ? RED : CLEAR) << x << "," << y;
        }
    }
}

TEST_F(RasterPixelTest, AdjustedColourLiftsBlack) {
    // Operands (50, 250) give midtones 0 and black level 0.2: 0.2 x 255 = 51.
    RenderCommandWriter writer;
    writer.setColorAdjustment(50, 250).setAdjustedColor(0xFF000000).paint();
    run(writer);
    EXPECT_EQ(pixel(0, 0), 0xFF333333u);
}

TEST_F(RasterPixelTest, PaintWithAlphaReplacesTheColoursAlpha) {
    // A quarter-opaque red painted with alpha 1 is opaque, not a quarter.
    RenderCommandWriter writer;
    writer.setExactColor(0x40FF0000).paintWithAlpha(1.0);
    run(writer);
    EXPECT_EQ(pixel(2, 2), RED);
}

TEST_F(RasterPixelTest, FillRectangleClampsEveryEdge) {
    struct Case {
        long long x;
        long long y;
        uint32_t expected;
    };
    // Cut to 32 bits, a left edge of 2^33 would become 0 and cover the image.
    const std::array<Case, 3> cases = {{{0, 0, RED}, {1LL << 33, 0, CLEAR}, {0, 1LL << 33, CLEAR}}};
    for (const Case& c : cases) {
        std::fill(pixels.begin(), pixels.end(), 0);
        executor.getCurrentOutput()->fillRectangle(c.x, c.y, WIDTH, HEIGHT, static_cast<int>(RED));
        EXPECT_EQ(pixel(1, 1), c.expected) << c.x << "," << c.y;
    }
}

TEST_F(RasterPixelTest, StripedRectangleAlternatesItsColours) {
    // Along the diagonal u = (x + y) / sqrt(2), stripe k covers [16k - 16, 16k):
    // a pixel centre (0.5, y + 0.5) lies in stripe floor((y + 1) / sqrt(2) / 16) + 1,
    // which is b for y = 0 and 20, a for y = 30.
    std::vector<uint32_t> big(64 * 64, 0);
    executor.registerResource(3, executor.createSurfaceThatRendersToSystemMemory(
                                         big.data(), 64, 64, graphics::BITMAP_FORMAT_ARGB32));
    RenderCommandWriter writer;
    writer.createGraphicsOutput(3, 4).setGraphicsOutput(4).setAntiAliasMode(1);
    writer.paintStripedRect(0, 0, 64, 64, RED, BLUE, 0, 16);
    run(writer);
    EXPECT_EQ(big[0 * 64], BLUE);
    EXPECT_EQ(big[20 * 64], BLUE);
    EXPECT_EQ(big[30 * 64], RED);
}

TEST_F(RasterPixelTest, BatchedFillRectanglesGoThroughTheColourAdjustment) {
    RenderCommandWriter writer;
    writer.setColorAdjustment(50, 250)
            .addFillRect(0, 0, 2, 4, 0xFF000000)
            .addFillRect(2, 0, 4, 4, RED)
            .fill();
    run(writer);
    EXPECT_EQ(pixel(0, 0), 0xFF333333u);
    EXPECT_EQ(pixel(3, 3), 0xFFFF3333u);
}

}  // namespace
}  // namespace harlix::testing
