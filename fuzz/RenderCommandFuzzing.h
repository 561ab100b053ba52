#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "FuzzInput.h"
#include "PixelBoundedExecutor.h"
#include "graphics/RenderCommandWriter.h"
#include "windowing-system/graphics/core/NativeRenderCommandExecutor.h"

// What the render-command fuzz targets share: the resources they start with,
// and how an input becomes command streams.
//
// Input: the size of the image the backends draw into, as two 16-bit
// little-endian numbers (width - 1 modulo 1920 and height - 1 modulo 1080:
// up to a window's size), then streams one after another, each the number of
// its commands (one byte), then the commands, each its id (one byte) and its
// operands, taken from the input as the command reads them
// (RenderCommandFraming.h). The executor keeps its resources and state from
// one stream to the next.
// Left out are the commands that carry native addresses (images over pixel
// memory, window surfaces, Metal drawables, batch blocks in native memory),
// that write files where the stream says, that bind extension classes, and
// that end the process on purpose (RenderCommandFraming.h, and for the
// visualisers' methods VisualiserFuzzing.h).
namespace harlix::fuzzing {

// The ids of the resources the targets start with; the seeds name them.
enum FuzzResourceId : int32_t {
    OUT = 1,    // the selected drawing output
    IMAGE = 2,  // an off-screen image of 16 x 16 ARGB32 pixels
    // Only the recording target starts with these; the seeds make the path,
    // gradient and mesh under their ids for the backends.
    PATH = 3,
    FACE = 4,
    FONT = 5,
    GRADIENT = 6,
    MESH = 7,
    WINDOW = 8,
    LISTENER = 9,
    DAMAGED = 10,
    SOURCE = 11,  // another off-screen image
    OTHER_OUT = 12,
    TARGET = 20,  // the image the output draws into (backends)
    // Engine readouts and the visualisers (VisualiserFuzzing.h).
    ARRAY_READOUT = 21,
    SPECTRUM_READOUT = 22,
    SCOPE_DATA = 23,
    SONOGRAM = 24,
    OSCILLOSCOPE = 25,
};

// The size of the image the backends draw into, taken from the input.
struct TargetSize {
    static constexpr int WIDEST = 1920;
    static constexpr int HIGHEST = 1080;

    int width;
    int height;

    static TargetSize takenFrom(FuzzInput& input) {
        const int width = 1 + input.u16() % WIDEST;
        return {width, 1 + input.u16() % HIGHEST};
    }
};

// Runs the input's streams; a stream that ends in an exception is an answer,
// and the next one runs. Assertions are off, so that a stream naming a
// resource it does not have is refused rather than ending the process.
void runCommands(graphics::NativeRenderCommandExecutor& executor, FuzzInput& input);

// A backend's executor drawing into an image of ARGB32 pixels in memory,
// with two off-screen images, running the input's commands; at the size the
// input asks for, or at the one given.
template <class Executor>
void runOnBackend(const uint8_t* data, size_t size, std::optional<TargetSize> instead = std::nullopt) {
    FuzzInput input(data, size);
    const TargetSize asked = TargetSize::takenFrom(input);
    const auto [width, height] = instead.value_or(asked);
    // Outlives the executor, whose target draws into it.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    PixelBoundedExecutor<Executor> executor;
    executor.registerResource(TARGET, executor.createSurfaceThatRendersToSystemMemory(
                                              pixels.data(), width, height, graphics::BITMAP_FORMAT_ARGB32));
    executor.registerResource(IMAGE, executor.createOffScreenImage(16, 16, graphics::BITMAP_FORMAT_ARGB32));
    executor.registerResource(SOURCE, executor.createOffScreenImage(16, 16, graphics::BITMAP_FORMAT_ARGB32));
    testing::RenderCommandWriter setup;
    setup.createGraphicsOutput(TARGET, OUT).setGraphicsOutput(OUT);
    executor.executeCommands(nullptr, setup.data().data(), setup.data().size(), setup.commandCount());
    // The stream may replace or delete any resource, the target too: the
    // executor finishes what is left as it goes.
    runCommands(executor, input);
}

}  // namespace harlix::fuzzing
