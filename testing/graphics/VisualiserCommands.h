#pragma once

#include <cstdint>

#include "graphics/RenderCommandWriter.h"

// The operands of the visualisers' render commands, written in stream order:
// the creation of the engine readouts (command 82) and the methods of the
// oscilloscope and the sonogram (command 83). Domains are NumericDomain
// values, colours 0xAARRGGBB.
namespace harlix::testing {

// Command 82 of an "ArrayReadoutVisualizationData": i64 address, i32 size, i32 count.
RenderCommandWriter& createArrayReadout(RenderCommandWriter& writer, int32_t classId, int32_t newId,
                                        int64_t address, int32_t size, int32_t count);
// Command 82 of a "SpectrumReadoutVisualizationData": i64 address, i32 size, i32 log2Size.
RenderCommandWriter& createSpectrumReadout(RenderCommandWriter& writer, int32_t classId, int32_t newId,
                                           int64_t address, int32_t size, int32_t log2Size);
// Command 82 of a "LightweightOscilloscopeVisualizationData": i64 address, i32 size.
RenderCommandWriter& createOscilloscopeData(RenderCommandWriter& writer, int32_t classId, int32_t newId,
                                            int64_t address, int32_t size);

// The visualisers' methods.
enum VisualiserMethod : int32_t {
    VISUALISER_PAINT = 0,
    OSCILLOSCOPE_RESET = 1,
};

struct OscilloscopePaint {
    int32_t output = 0;
    int64_t x = 0;
    int64_t y = 0;
    int32_t data = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool unused = false;
    bool hold = false;
    double strokeWidth = 1;
    double gain = 1;
    double offset = 0;
    int32_t topMargin = 0;
    int32_t bottomMargin = 0;
    int32_t sourceDomain = 0;
    int32_t displayDomain = 0;
    double yfill = 0;
    uint32_t fillColor = 0;
    uint32_t zeroColor = 0;
    uint32_t strokeColor = 0;
    double rangeMin = -1;
    double rangeMax = 1;
    int32_t channel = 0;
};

// Command 83, method 0 of a "LightweightOscilloscopeVisualizer".
RenderCommandWriter& paintOscilloscope(RenderCommandWriter& writer, int32_t visualizer,
                                       const OscilloscopePaint& paint);
// Command 83, method 1: quantise the sweep again from its first frame.
RenderCommandWriter& resetOscilloscope(RenderCommandWriter& writer, int32_t visualizer);

struct SonogramPaint {
    int32_t output = 0;
    int64_t x = 0;
    int64_t y = 0;
    int32_t data = 0;
    int32_t valueDomain = 0;
    double valueMin = 0;
    double valueMax = 1;
    int32_t freqDomain = 0;
    double freqMin = 0;
    double freqMax = 0;
    int32_t width = 0;
    int32_t height = 0;
    double sampleRate = 48000;
    double semitoneSpan = 1;
    bool horizontal = false;
    uint32_t colourLow = 0;
    uint32_t colourHigh = 0;
    double exponent = 1;
    double offsetFraction = 0;
    bool paused = false;
};

// Command 83, method 0 of a "SonogramVisualizer".
RenderCommandWriter& paintSonogram(RenderCommandWriter& writer, int32_t visualizer,
                                   const SonogramPaint& paint);

}  // namespace harlix::testing
