#pragma once

#include <cstdint>
#include <vector>

#include "graphics/RenderCommandWriter.h"
#include "windowing-system/graphics/core/NativeRenderCommandTypes.h"

// What the backends' benchmarks draw through their executors and directly.
namespace harlix::bench {

// Rectangles of 6 x 6 pixels, 8 apart, 125 to a row, in colours of their own.
std::vector<graphics::FillRect> smallRectangles(int count);

// A UI-like frame: 120 widgets of a rounded panel, an outline, a gradient
// header, a stroked curve, a batch of level meters and a label.

constexpr int FRAME_WIDTH = 1024;
constexpr int FRAME_HEIGHT = 768;
constexpr int WIDGETS = 120;
constexpr int RECTANGLES_PER_WIDGET = 8;
// save, translate, colour, rounded rectangle, fill, colour, line width,
// rectangle, stroke, gradient source, rectangle, fill, colour, move, line,
// curve, close, stroke, the batch, text, restore.
constexpr int COMMANDS_PER_WIDGET = 20 + RECTANGLES_PER_WIDGET;
constexpr int FRAME_COMMANDS = WIDGETS * COMMANDS_PER_WIDGET;
constexpr const char* LABEL = "Input 3  -18.0 dB";

// The ids the frame uses: the executor's output, and the header's gradient
// from (0, 4) to (0, 20), registered before.
constexpr int32_t FRAME_OUTPUT = 1;
constexpr int32_t FRAME_GRADIENT = 3;

double widgetX(int w);
double widgetY(int w);
uint32_t levelColour(int w, int r);

testing::RenderCommandWriter uiFrame();

}  // namespace harlix::bench
