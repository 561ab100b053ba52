// The oscilloscope on a Skia output (in memory): the canvas takes the same
// rectangles as any output.

#include <gtest/gtest.h>

#include <vector>

#include "audio-engine/EngineBlocks.h"
#include "graphics/RenderCommandWriter.h"
#include "graphics/VisualiserCommands.h"
#include "windowing-system/graphics/skia/SkiaRenderCommandExecutor.h"

namespace harlix::testing {
namespace {

constexpr int WIDTH = 2;
constexpr int HEIGHT = 20;
constexpr int32_t TARGET = 1;
constexpr int32_t OUT = 2;
constexpr int32_t DATA = 3;
constexpr int32_t SCOPE = 4;

TEST(OscilloscopeOnSkia, DrawsTheTraceAsRectangles) {
    std::vector<uint32_t> pixels(WIDTH * HEIGHT, 0);
    graphics::SkiaRenderCommandExecutor executor;
    executor.registerResource(TARGET, executor.createSurfaceThatRendersToSystemMemory(
                                              pixels.data(), WIDTH, HEIGHT, graphics::BITMAP_FORMAT_ARGB32));
    OscilloscopeBlock block(1);
    const ScopeSample fullRange[] = {{-1, 1}};
    ASSERT_TRUE(block.publish(false, 1, 1, 0, fullRange));
    RenderCommandWriter writer;
    writer.createGraphicsOutput(TARGET, OUT).setGraphicsOutput(OUT);
    writer.bindCustomResourceClass(1, u"LightweightOscilloscopeVisualizationData")
            .bindCustomResourceClass(2, u"LightweightOscilloscopeVisualizer");
    createOscilloscopeData(writer, 1, DATA, block.address(), block.size()).createCustomResource(2, SCOPE);
    executor.executeCommands(nullptr, writer.data().data(), writer.data().size(), writer.commandCount());
    RenderCommandWriter frame;
    paintOscilloscope(frame, SCOPE,
                      {.output = OUT,
                       .data = DATA,
                       .width = 1,
                       .height = HEIGHT,
                       .strokeWidth = 1,
                       .topMargin = 2,
                       .bottomMargin = 2,
                       .strokeColor = 0xFFFFFFFF,
                       .rangeMin = -1,
                       .rangeMax = 1});
    executor.executeCommands(nullptr, frame.data().data(), frame.data().size(), frame.commandCount());
    for (int y = 0; y < HEIGHT; ++y) {
        EXPECT_EQ(pixels[static_cast<size_t>(y) * WIDTH], y >= 2 && y < 18 ? 0xFFFFFFFFu : 0u) << "row " << y;
        EXPECT_EQ(pixels[static_cast<size_t>(y) * WIDTH + 1], 0u) << "row " << y;
    }
}

}  // namespace
}  // namespace harlix::testing
