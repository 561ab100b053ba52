#include "trundo/app/gui/graphics-extensions/LightweightOscilloscopeVisualizer.h"

#include <algorithm>

#include "base/core/Debug.h"
#include "trundo/app/gui/graphics-extensions/CustomOperands.h"

namespace harlix::gui {

namespace {

constexpr int PAINT = 0;
constexpr int RESET = 1;

// No window is this wide, nor any image cairo makes (32,767 pixels a side):
// the display keeps no more columns than this, so that a width from the
// stream cannot ask for gigabytes of quantised frames and rectangles.
constexpr int32_t MAX_COLUMNS = 1 << 16;

}  // namespace

void LightweightOscilloscopeVisualizer::invokeMethod(int methodId,
                                                     graphics::CustomCommandParameters& parameters) {
    switch (methodId) {
        case PAINT:
            paint(parameters);
            return;
        case RESET:
            convertedFrames = 0;
            return;
        default:
            HX_ILLEGAL_STATE("unexpected method id");
    }
}

void LightweightOscilloscopeVisualizer::paint(graphics::CustomCommandParameters& parameters) {
    CustomOperands in(parameters);
    PaintArgs args{};
    args.output = in.resource<graphics::NativeRenderCommandGraphicsOutput>();
    const int64_t x = in.i64();
    const int64_t y = in.i64();
    // No save and restore: the translation stays for what the stream draws next.
    args.output->translate(static_cast<double>(x), static_cast<double>(y));
    args.data = in.resource<document::LightweightOscilloscopeVisualizationData>();
    // A negative width has no columns, like 0.
    args.width = std::clamp(in.i32(), 0, MAX_COLUMNS);
    args.height = in.i32();
    in.boolean();  // an operand without effect
    args.hold = in.boolean();
    args.strokeWidth = in.f64();
    args.gain = in.f64();
    args.offset = in.f64();
    args.topMargin = in.i32();
    args.bottomMargin = in.i32();
    args.sourceDomain = in.domain();
    args.displayDomain = in.domain();
    args.yfill = in.f64();
    args.fillColor = in.argb();
    args.zeroColor = in.argb();
    args.strokeColor = in.argb();
    args.rangeMin = in.f64();
    args.rangeMax = in.f64();
    args.channel = in.i32();

    const document::LightweightOscilloscopeVisualizationData& data = *args.data;
    const int32_t frames = data.getFrames();
    if (frames == 0) {
        return;
    }
    if (data.getMode()) {
        lastSequence = -1;
        convertedFrames = 0;
    } else if (data.getSequence() != lastSequence) {
        lastSequence = data.getSequence();
        convertedFrames = 0;
    }
    int n;
    if (args.hold && !displaySamples.empty()) {
        n = static_cast<int>(displaySamples.size());
    } else {
        // A channel that the readout does not have has nothing to show.
        if (args.width == 0 || args.channel < 0 || args.channel >= data.getChannels()) {
            return;
        }
        displaySamples.resize(static_cast<size_t>(std::max(frames, args.width)));
        quantiseNewFrames(args);
        convertedFrames = data.getMode() ? 0 : std::min(frames, args.width);
        n = frames;
    }
    // With mode set the newest samples stand at the right edge; without it
    // the sweep fills from the left.
    int count;
    int start = 0;
    int lead = 0;
    if (n > args.width) {
        count = args.width;
        start = data.getMode() ? n - args.width : 0;
    } else {
        count = n;
        lead = data.getMode() && n < args.width ? args.width - n : 0;
    }
    paintSignal(args, start, count, lead);
}

void LightweightOscilloscopeVisualizer::quantiseNewFrames(const PaintArgs& args) {
    const OscilloscopePlot plot = args.plot();
    const bool converts = args.sourceDomain != args.displayDomain;
    auto quantise = [&](float v) {
        if (converts) {
            v = static_cast<float>(
                    document::fromLinear(args.displayDomain, document::toLinear(args.sourceDomain, v)));
        }
        return plot.quantise(static_cast<float>(v * args.gain + args.offset));
    };
    const auto samples = args.data->getSamples();
    const auto channels = static_cast<size_t>(args.data->getChannels());
    for (int32_t i = convertedFrames; i < args.data->getFrames(); ++i) {
        const auto& sample = samples[static_cast<size_t>(i) * channels + static_cast<size_t>(args.channel)];
        displaySamples[static_cast<size_t>(i)] = {quantise(sample.minimum), quantise(sample.maximum)};
    }
}

void LightweightOscilloscopeVisualizer::paintSignal(const PaintArgs& args, int start, int count, int lead) {
    if (drawsOnSkiaCanvas(*args.output)) {
        paintSignalOnSkiaCanvas(args, start, count, lead);
    } else {
        fillSignalRectangles(args, start, count, lead);
    }
}

void LightweightOscilloscopeVisualizer::fillSignalRectangles(const PaintArgs& args, int start, int count,
                                                             int lead) {
    const OscilloscopePlot plot = args.plot();
    const bool stroked = (args.strokeColor >> 24) > 0;
    const double yFill = plot.referenceY(args.yfill);
    fillRects.reserve(displaySamples.size());
    fillRects.clear();
    double x = lead;
    float previousTop = 0;
    float previousBottom = 0;
    for (int i = start; i < start + count; ++i) {
        const DisplaySample& sample = displaySamples[static_cast<size_t>(i)];
        auto top = static_cast<float>(plot.limitToPlot(plot.valueToY(sample.maximum)));
        auto bottom = static_cast<float>(plot.limitToPlot(plot.valueToY(sample.minimum)));
        // The quantised values are compared with the range as they are.
        const bool outsideRange = sample.minimum > args.rangeMax || sample.maximum < args.rangeMin;
        const double lineWidth = !stroked && outsideRange ? 0.33 * args.strokeWidth : args.strokeWidth;
        const double extent = static_cast<double>(bottom) - top;
        if (lineWidth > extent) {
            const double half = (lineWidth - extent) / 2;
            top = static_cast<float>(top - half);
            bottom = static_cast<float>(bottom + half);
        }
        const float columnTop = top;
        const float columnBottom = bottom;
        // Consecutive columns touch.
        if (i > start) {
            if (bottom < previousTop) {
                bottom = previousTop;
            }
            if (top > previousBottom) {
                top = previousBottom;
            }
        }
        previousTop = columnTop;
        previousBottom = columnBottom;
        const auto left = static_cast<float>(x);
        const auto right = static_cast<float>(x + 1);
        if (stroked) {
            fillRects.push_back({left, top, right, bottom, args.strokeColor});
        } else {
            fillRects.push_back({left, static_cast<float>(std::min<double>(top, yFill - 1)), right,
                                 static_cast<float>(std::max<double>(bottom, yFill + 1)), args.fillColor});
        }
        x += 1;
    }
    args.output->fillRectangles(fillRects);
}

}  // namespace harlix::gui
