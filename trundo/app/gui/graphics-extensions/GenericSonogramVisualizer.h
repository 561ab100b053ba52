#pragma once

#include "base/core/Object.h"
#include "trundo/app/gui/graphics-extensions/SonogramVisualizer.h"
#include "windowing-system/graphics/core/NativeRenderCommandSurfaces.h"

namespace harlix::gui {

// The sonogram drawn into an opaque off-screen image of the executor, whose
// pixels it writes directly: one column a frame, scrolled with the image's
// shiftArea. The image is made on the first paint and again, cleared to
// black, whenever the size changes.
class GenericSonogramVisualizer : public SonogramVisualizer {
public:
    void paint(graphics::NativeRenderCommandGraphicsOutput* output,
               document::AbstractArrayReadoutVisualizationData* data, document::NumericDomain valueDomain,
               double valueMin, double valueMax, document::NumericDomain freqDomain, double freqMin,
               double freqMax, int width, int height, double sampleRate, double semitoneSpan, bool horizontal,
               graphics::NativeRenderCommandColor colourLow, graphics::NativeRenderCommandColor colourHigh,
               double exponent, double offsetFraction, bool paused) override;

private:
    // The image of that size, made (black) when there is none of it; null
    // when the executor gives none.
    graphics::NativeRenderCommandOffScreenImage* imageOfSize(int width, int height);

    base::core::UniquePtr<graphics::NativeRenderCommandOffScreenImage> image;
};

}  // namespace harlix::gui
