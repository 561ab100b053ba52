// The oscilloscope on a Skia canvas. Kept apart from the rest of the
// visualiser: only this file needs Skia's headers.

#include "trundo/app/gui/graphics-extensions/LightweightOscilloscopeVisualizer.h"
#include "windowing-system/graphics/skia/SkiaGraphicsOutput.h"

namespace harlix::gui {

bool LightweightOscilloscopeVisualizer::drawsOnSkiaCanvas(
        graphics::NativeRenderCommandGraphicsOutput& output) {
    return dynamic_cast<graphics::SkiaGraphicsOutput*>(&output) != nullptr;
}

void LightweightOscilloscopeVisualizer::paintSignalOnSkiaCanvas(const PaintArgs& args, int start, int count,
                                                                int lead) {
    // The canvas has no trace shaders of its own yet: it takes the rectangles
    // that every output draws.
    fillSignalRectangles(args, start, count, lead);
}

}  // namespace harlix::gui
