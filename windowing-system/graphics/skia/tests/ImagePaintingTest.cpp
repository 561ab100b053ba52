// Painting and masking with off-screen images through the Skia executor.

#include <array>

#include "graphics/CallLog.h"
#include "graphics/RecordingResources.h"
#include "graphics/skia/SkiaFixture.h"
#include "windowing-system/graphics/skia/SkiaOffScreenImage.h"

namespace harlix::testing {
namespace {

constexpr uint32_t RED = 0xFFFF0000;
constexpr int32_t SOURCE = 5;

class ImagePaintingTest : public SkiaRasterTest {
protected:
    void registerSource(void* sourcePixels, int width, graphics::BitmapFormat format) {
        const unsigned rowBytes = format == graphics::BITMAP_FORMAT_A8 ? width : width * 4;
        executor.registerResource(SOURCE, new graphics::SkiaOffScreenImage(sourcePixels, width, 1, rowBytes,
                                                                           format, false, false));
    }
};

TEST_F(ImagePaintingTest, AlphaOnlyMaskShowsThePaintColourThroughItsAlpha) {
    std::array<uint8_t, 4> alpha = {0xFF, 0, 0xFF, 0};
    registerSource(alpha.data(), 4, graphics::BITMAP_FORMAT_A8);
    RenderCommandWriter writer;
    writer.setAntiAliasMode(1).setExactColor(RED).maskOffscreenImage(SOURCE, 0, 1);
    run(writer);
    EXPECT_EQ((std::array{pixel(0, 1), pixel(1, 1), pixel(2, 1), pixel(3, 1)}),
              (std::array{RED, 0u, RED, 0u}));
    EXPECT_EQ(pixel(0, 0), 0u);
}

TEST_F(ImagePaintingTest, ColourMaskTakesThePaintColourAndKeepsItsAlpha) {
    std::array<uint32_t, 2> colours = {0xFF00FF00, 0};
    registerSource(colours.data(), 2, graphics::BITMAP_FORMAT_ARGB32);
    RenderCommandWriter writer;
    writer.setAntiAliasMode(1).setExactColor(RED).maskOffscreenImage(SOURCE, 2, 0);
    run(writer);
    EXPECT_EQ(pixel(2, 0), RED);
    EXPECT_EQ(pixel(3, 0), 0u);
}

TEST_F(ImagePaintingTest, PaintedImageIgnoresTheOperatorAndColour) {
    std::array<uint32_t, 2> colours = {0xFF00FF00, 0xFF0000FF};
    registerSource(colours.data(), 2, graphics::BITMAP_FORMAT_ARGB32);
    RenderCommandWriter writer;
    writer.setOperator(0).setExactColor(RED).paintOffscreenImage(SOURCE, 1, 3, 5);
    run(writer);
    EXPECT_EQ((std::array{pixel(0, 3), pixel(1, 3), pixel(2, 3), pixel(3, 3)}),
              (std::array{0u, 0xFF00FF00u, 0xFF0000FFu, 0u}));
}

TEST_F(ImagePaintingTest, PaintedImageAlphaReplacesTheColoursAlpha) {
    std::array<uint32_t, 1> green = {0xFF00FF00};
    registerSource(green.data(), 1, graphics::BITMAP_FORMAT_ARGB32);
    RenderCommandWriter writer;
    writer.setExactColor(0x40FF0000).paintOffscreenImageWithAlpha(SOURCE, 0, 0, 1.0);
    run(writer);
    EXPECT_EQ(pixel(0, 0), 0xFF00FF00u);
}

TEST_F(ImagePaintingTest, ImagesOfAnotherBackendAreIgnored) {
    CallLog log;
    executor.registerResource(SOURCE, new RecordingOffScreenImage(log, "other"));
    RenderCommandWriter writer;
    writer.setExactColor(RED)
            .maskOffscreenImage(SOURCE, 0, 0)
            .mask(SOURCE, 0, 0)
            .paintOffscreenImage(SOURCE, 0, 0, 0)
            .paintOffscreenImageWithAlpha(SOURCE, 0, 0, 1);
    run(writer);
    EXPECT_EQ(pixels(), std::vector<uint32_t>(WIDTH * HEIGHT, 0));
}

TEST_F(ImagePaintingTest, DeletedOutputLeavesTheCanvasAsItFoundIt) {
    RenderCommandWriter writer;
    writer.save()
            .translate(2, 2)
            .save()
            .clip()
            .deleteResource(OUT)
            .createGraphicsOutput(IMAGE, 6)
            .setGraphicsOutput(6);
    writer.setAntiAliasMode(1).setExactColor(RED).rectangle(0, 0, 1, 1).fill();
    run(writer);
    EXPECT_EQ(pixel(0, 0), RED);
}

}  // namespace
}  // namespace harlix::testing
