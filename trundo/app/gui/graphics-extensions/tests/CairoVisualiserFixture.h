#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/RenderCommandWriter.h"
#include "graphics/VisualiserCommands.h"
#include "windowing-system/graphics/cairo/CairoNativeRenderCommandExecutor.h"

namespace harlix::testing {

// Visualisers run by the Cairo executor, drawing into a target image of
// ARGB32 pixels that the test holds, with its output selected.
class CairoVisualiserTest : public ::testing::Test {
protected:
    static constexpr int32_t TARGET = 1;
    static constexpr int32_t OUT = 2;
    static constexpr int32_t DATA = 3;
    static constexpr int32_t VISUALISER = 4;
    static constexpr int32_t DATA_CLASS = 1;
    static constexpr int32_t VISUALISER_CLASS = 2;

    static constexpr uint32_t BLACK = 0xFF000000;
    static constexpr uint32_t WHITE = 0xFFFFFFFF;
    static constexpr uint32_t RED = 0xFFFF0000;

    // Binds DATA_CLASS and VISUALISER_CLASS to the two class names and makes
    // the target of width x height pixels, all `fill`.
    CairoVisualiserTest(std::u16string_view dataClass, std::u16string_view visualiserClass, int width,
                        int height, uint32_t fill = BLACK)
        : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {
        target = executor.createSurfaceThatRendersToSystemMemory(pixels.data(), width, height,
                                                                 graphics::BITMAP_FORMAT_ARGB32);
        executor.registerResource(TARGET, target);
        RenderCommandWriter setup;
        setup.createGraphicsOutput(TARGET, OUT).setGraphicsOutput(OUT);
        setup.bindCustomResourceClass(DATA_CLASS, dataClass)
                .bindCustomResourceClass(VISUALISER_CLASS, visualiserClass);
        setup.createCustomResource(VISUALISER_CLASS, VISUALISER);
        run(setup);
    }

    // Runs the stream and makes cairo finish drawing into the pixels.
    void run(const RenderCommandWriter& writer) {
        executor.executeCommands(nullptr, writer.data().data(), writer.data().size(), writer.commandCount());
        target->getPixelDataAddress();
    }
    // Runs the one command that the call writes, inside save and restore so
    // that the visualiser's translation does not outlive it.
    template <class Write>
    void runSaved(Write write) {
        RenderCommandWriter writer;
        writer.save();
        write(writer);
        writer.restore();
        run(writer);
    }

    uint32_t pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // One string per row: '#' where the pixel is `marked`, '.' where it is
    // `background`, '?' elsewhere.
    std::vector<std::string> map(uint32_t marked, uint32_t background = BLACK) const {
        std::vector<std::string> rows;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x) {
                row += pixel(x, y) == marked ? '#' : pixel(x, y) == background ? '.' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
    // Written behind cairo's back, as the visualisers write their images.
    void fillTarget(uint32_t colour) {
        target->getPixelDataAddress();
        pixels.assign(pixels.size(), colour);
        target->finishedModifyingPixelData();
    }

    const int width;
    const int height;
    // Outlives the executor, whose target image draws into it.
    std::vector<uint32_t> pixels;
    graphics::CairoNativeRenderCommandExecutor executor;
    // Registered with the executor, which owns it.
    graphics::NativeRenderCommandOffScreenImage* target;
};

}  // namespace harlix::testing
