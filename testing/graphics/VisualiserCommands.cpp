#include "graphics/VisualiserCommands.h"

namespace harlix::testing {

RenderCommandWriter& createArrayReadout(RenderCommandWriter& writer, int32_t classId, int32_t newId,
                                        int64_t address, int32_t size, int32_t count) {
    return writer.createCustomResource(classId, newId).i64(address).i32(size).i32(count);
}

RenderCommandWriter& createSpectrumReadout(RenderCommandWriter& writer, int32_t classId, int32_t newId,
                                           int64_t address, int32_t size, int32_t log2Size) {
    return writer.createCustomResource(classId, newId).i64(address).i32(size).i32(log2Size);
}

RenderCommandWriter& createOscilloscopeData(RenderCommandWriter& writer, int32_t classId, int32_t newId,
                                            int64_t address, int32_t size) {
    return writer.createCustomResource(classId, newId).i64(address).i32(size);
}

RenderCommandWriter& paintOscilloscope(RenderCommandWriter& writer, int32_t visualizer,
                                       const OscilloscopePaint& paint) {
    writer.invokeCustomMethod(visualizer, VISUALISER_PAINT)
            .i32(paint.output)
            .i64(paint.x)
            .i64(paint.y)
            .i32(paint.data);
    writer.i32(paint.width).i32(paint.height).boolean(paint.unused).boolean(paint.hold);
    writer.f64(paint.strokeWidth)
            .f64(paint.gain)
            .f64(paint.offset)
            .i32(paint.topMargin)
            .i32(paint.bottomMargin);
    writer.i32(paint.sourceDomain).i32(paint.displayDomain).f64(paint.yfill);
    writer.colour(paint.fillColor).colour(paint.zeroColor).colour(paint.strokeColor);
    return writer.f64(paint.rangeMin).f64(paint.rangeMax).i32(paint.channel);
}

RenderCommandWriter& resetOscilloscope(RenderCommandWriter& writer, int32_t visualizer) {
    return writer.invokeCustomMethod(visualizer, OSCILLOSCOPE_RESET);
}

RenderCommandWriter& paintSonogram(RenderCommandWriter& writer, int32_t visualizer,
                                   const SonogramPaint& paint) {
    writer.invokeCustomMethod(visualizer, VISUALISER_PAINT)
            .i32(paint.output)
            .i64(paint.x)
            .i64(paint.y)
            .i32(paint.data);
    writer.i32(paint.valueDomain).f64(paint.valueMin).f64(paint.valueMax);
    writer.i32(paint.freqDomain).f64(paint.freqMin).f64(paint.freqMax);
    writer.i32(paint.width)
            .i32(paint.height)
            .f64(paint.sampleRate)
            .f64(paint.semitoneSpan)
            .boolean(paint.horizontal);
    writer.colour(paint.colourLow).colour(paint.colourHigh);
    return writer.f64(paint.exponent).f64(paint.offsetFraction).boolean(paint.paused);
}

}  // namespace harlix::testing
