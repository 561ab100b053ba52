// Drawing through the Skia executor, in memory and on the GPU, checked pixel by
// pixel where the arithmetic is exact. The binaries instantiate the paths.

#include <array>
#include <limits>
#include <vector>

#include "SkiaFixture.h"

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

}  // namespace
}  // namespace harlix::testing
