#pragma once

#include "trundo/app/document/graphics-extensions/AbstractArrayReadoutVisualizationData.h"
#include "trundo/app/document/graphics-extensions/NumericDomain.h"
#include "windowing-system/graphics/core/CustomNativeRenderCommandResource.h"
#include "windowing-system/graphics/core/NativeRenderCommandGraphicsOutput.h"

namespace harlix::gui {

// A scrolling sonogram: every frame the current values of a spectrum (or
// array) readout become one new column at the image's right edge, and the
// image scrolls one pixel to the left.
//
// Method 0 reads its operands, translates the output by (x, y) and paints;
// any other method ends the process.
class SonogramVisualizer : public graphics::CustomNativeRenderCommandResource {
public:
    void invokeMethod(int methodId, graphics::CustomCommandParameters& parameters) override;

    // valueMin and valueMax (in valueDomain) are the levels shown darkest and
    // brightest; freqMin and freqMax (in freqDomain) the frequencies at the
    // bottom and top edges; semitoneSpan how many semitones the height shows;
    // exponent the contrast; offsetFraction a level offset as a fraction of
    // valueMax - valueMin; paused shows the image dimmed without changing it.
    virtual void paint(graphics::NativeRenderCommandGraphicsOutput* output,
                       document::AbstractArrayReadoutVisualizationData* data,
                       document::NumericDomain valueDomain, double valueMin, double valueMax,
                       document::NumericDomain freqDomain, double freqMin, double freqMax, int width,
                       int height, double sampleRate, double semitoneSpan, bool horizontal,
                       graphics::NativeRenderCommandColor colourLow,
                       graphics::NativeRenderCommandColor colourHigh, double exponent, double offsetFraction,
                       bool paused) = 0;
};

}  // namespace harlix::gui
