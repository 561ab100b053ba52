#include "trundo/app/gui/graphics-extensions/SonogramVisualizer.h"

#include "trundo/app/gui/graphics-extensions/CustomOperands.h"

namespace harlix::gui {

namespace {

constexpr int PAINT = 0;

}  // namespace

void SonogramVisualizer::invokeMethod(int methodId, graphics::CustomCommandParameters& parameters) {
    if (methodId != PAINT) {
        CustomNativeRenderCommandResource::invokeMethod(methodId, parameters);
        return;
    }
    CustomOperands in(parameters);
    auto* output = in.resource<graphics::NativeRenderCommandGraphicsOutput>();
    const int64_t x = in.i64();
    const int64_t y = in.i64();
    auto* data = in.resource<document::AbstractArrayReadoutVisualizationData>();
    const document::NumericDomain valueDomain = in.domain();
    const double valueMin = in.f64();
    const double valueMax = in.f64();
    const document::NumericDomain freqDomain = in.domain();
    const double freqMin = in.f64();
    const double freqMax = in.f64();
    const int32_t width = in.i32();
    const int32_t height = in.i32();
    const double sampleRate = in.f64();
    const double semitoneSpan = in.f64();
    const bool horizontal = in.boolean();
    const auto colourLow = graphics::NativeRenderCommandColor::fromARGB(in.argb());
    const auto colourHigh = graphics::NativeRenderCommandColor::fromARGB(in.argb());
    const double exponent = in.f64();
    const double offsetFraction = in.f64();
    const bool paused = in.boolean();
    // No save and restore: the translation stays for what the stream draws next.
    output->translate(static_cast<double>(x), static_cast<double>(y));
    paint(output, data, valueDomain, valueMin, valueMax, freqDomain, freqMin, freqMax, width, height,
          sampleRate, semitoneSpan, horizontal, colourLow, colourHigh, exponent, offsetFraction, paused);
}

}  // namespace harlix::gui
