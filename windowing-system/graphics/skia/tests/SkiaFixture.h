#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/RenderCommandWriter.h"
#include "windowing-system/graphics/skia/SkiaRenderCommandExecutor.h"

namespace harlix::testing {

// A Skia executor drawing into memory of the test's own: image IMAGE of
// WIDTH x HEIGHT ARGB32 pixels, all transparent, with output OUT selected.
class SkiaRasterTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 4;
    static constexpr int HEIGHT = 4;
    static constexpr int32_t IMAGE = 1;
    static constexpr int32_t OUT = 2;

    SkiaRasterTest() : pixels(WIDTH * HEIGHT, 0) {
        executor.registerResource(
                IMAGE, executor.createSurfaceThatRendersToSystemMemory(pixels.data(), WIDTH, HEIGHT,
                                                                       graphics::BITMAP_FORMAT_ARGB32));
        RenderCommandWriter setup;
        setup.createGraphicsOutput(IMAGE, OUT).setGraphicsOutput(OUT);
        run(setup);
    }

    void run(const RenderCommandWriter& writer) {
        executor.executeCommands(nullptr, writer.data().data(), writer.data().size(), writer.commandCount());
    }
    // 0xAARRGGBB, premultiplied.
    uint32_t pixel(int x, int y) const { return pixels[y * WIDTH + x]; }

    std::vector<uint32_t> pixels;
    graphics::SkiaRenderCommandExecutor executor;
};

}  // namespace harlix::testing
