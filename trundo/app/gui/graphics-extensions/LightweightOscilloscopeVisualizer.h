#pragma once

#include <cstdint>
#include <vector>

#include "trundo/app/document/graphics-extensions/LightweightOscilloscopeMem.h"
#include "trundo/app/document/graphics-extensions/LightweightOscilloscopeVisualizationData.h"
#include "trundo/app/document/graphics-extensions/NumericDomain.h"
#include "trundo/app/gui/graphics-extensions/OscilloscopePlot.h"
#include "windowing-system/graphics/core/CustomNativeRenderCommandResource.h"
#include "windowing-system/graphics/core/NativeRenderCommandGraphicsOutput.h"

namespace harlix::gui {

// Draws one channel of an oscilloscope readout as a minimum/maximum trace with
// a fill towards a reference level. It keeps the quantised samples of the
// current sweep and quantises only the frames it has not seen yet.
//
// Methods: 0 paints (operands below), 1 restarts quantisation at frame 0.
class LightweightOscilloscopeVisualizer : public graphics::CustomNativeRenderCommandResource {
public:
    using DisplaySample = trdo::core::LightweightOscilloscopeMem::DisplaySample;

    // The operands of a paint after the translation, in stream order.
    struct PaintArgs {
        graphics::NativeRenderCommandGraphicsOutput* output;
        const document::LightweightOscilloscopeVisualizationData* data;
        int32_t width;
        int32_t height;
        bool hold;
        double strokeWidth;
        double gain;
        double offset;
        int32_t topMargin;
        int32_t bottomMargin;
        document::NumericDomain sourceDomain;
        document::NumericDomain displayDomain;
        double yfill;
        uint32_t fillColor;
        uint32_t zeroColor;
        uint32_t strokeColor;
        double rangeMin;
        double rangeMax;
        int32_t channel;

        OscilloscopePlot plot() const {
            return OscilloscopePlot(height, topMargin, bottomMargin, rangeMin, rangeMax);
        }
    };

    void invokeMethod(int methodId, graphics::CustomCommandParameters& parameters) override;

private:
    void paint(graphics::CustomCommandParameters& parameters);
    // Quantises frames convertedFrames to frames - 1 of the readout's channel.
    void quantiseNewFrames(const PaintArgs& args);
    // Draws count display samples from start, the first in column lead.
    void paintSignal(const PaintArgs& args, int start, int count, int lead);
    // Whether the output draws on a Skia canvas, which has a path of its own.
    static bool drawsOnSkiaCanvas(graphics::NativeRenderCommandGraphicsOutput& output);
    void paintSignalOnSkiaCanvas(const PaintArgs& args, int start, int count, int lead);
    // One rectangle per column, through the output's fillRectangles.
    void fillSignalRectangles(const PaintArgs& args, int start, int count, int lead);

    int32_t lastSequence = -1;
    int32_t convertedFrames = 0;
    std::vector<DisplaySample> displaySamples;
    std::vector<graphics::FillRect> fillRects;
};

}  // namespace harlix::gui
