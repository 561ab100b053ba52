// The oscilloscope on a Skia canvas: the whole trace as one rectangle,
// coloured by a runtime shader from one row of the display samples. Kept
// apart from the rest of the visualiser: only this file needs Skia's headers.

#include <algorithm>
#include <array>

#include <skia/core/SkData.h>
#include <skia/core/SkImage.h>
#include <skia/core/SkM44.h>
#include <skia/core/SkPaint.h>

#include "trundo/app/gui/graphics-extensions/LightweightOscilloscopeVisualizer.h"
#include "trundo/app/gui/graphics-extensions/OscilloscopeShaders.h"
#include "windowing-system/graphics/skia/SkiaGraphicsOutput.h"
#include "windowing-system/graphics/skia/SkiaUniforms.h"

namespace harlix::gui {

namespace {

// Two unsigned normalised 16-bit channels: the minimum, then the maximum.
static_assert(sizeof(LightweightOscilloscopeVisualizer::DisplaySample) == 4);

constexpr double THICK_STROKE_WIDTH = 3.0;

// Made together on the first paint that needs one, kept until exit; a
// shader that did not compile stays null and is not tried again.
SkRuntimeEffect* effectOf(OscilloscopeStroke kind) {
    static const std::array<sk_sp<SkRuntimeEffect>, 3> EFFECTS = {
            createRuntimeEffect(OscilloscopeStroke::NONE), createRuntimeEffect(OscilloscopeStroke::THIN),
            createRuntimeEffect(OscilloscopeStroke::THICK)};
    return EFFECTS[static_cast<size_t>(kind)].get();
}

OscilloscopeStroke strokeOf(const LightweightOscilloscopeVisualizer::PaintArgs& args) {
    if ((args.strokeColor >> 24) == 0 || !(args.strokeWidth > 0)) {
        return OscilloscopeStroke::NONE;
    }
    return args.strokeWidth >= THICK_STROKE_WIDTH ? OscilloscopeStroke::THICK : OscilloscopeStroke::THIN;
}

}  // namespace

bool LightweightOscilloscopeVisualizer::drawsOnSkiaCanvas(
        graphics::NativeRenderCommandGraphicsOutput& output) {
    return dynamic_cast<graphics::SkiaGraphicsOutput*>(&output) != nullptr;
}

void LightweightOscilloscopeVisualizer::paintSignalOnSkiaCanvas(const PaintArgs& args, int start, int count,
                                                                int lead) {
    SkRuntimeEffect* effect = effectOf(strokeOf(args));
    if (effect == nullptr || count <= 0) {
        return;
    }
    const size_t rowBytes = static_cast<size_t>(count) * sizeof(DisplaySample);
    const sk_sp<SkImage> samples = SkImages::RasterFromData(
            SkImageInfo::Make(count, 1, kR16G16_unorm_SkColorType, kOpaque_SkAlphaType),
            SkData::MakeWithCopy(&displaySamples[static_cast<size_t>(start)], rowBytes), rowBytes);
    // More columns than Skia takes in one image draw nothing.
    if (!samples) {
        return;
    }
    const auto leftEdge = static_cast<float>(lead);
    const SkRuntimeEffect::ChildPtr children[] = {
            samples->makeShader(SkTileMode::kClamp, SkTileMode::kClamp,
                                SkSamplingOptions(SkFilterMode::kNearest, SkMipmapMode::kNone),
                                SkMatrix::Translate(leftEdge, 0))};
    const OscilloscopePlot plot = args.plot();
    const SkV4 scale = {static_cast<float>(count), static_cast<float>(args.height),
                        static_cast<float>(args.strokeWidth * 0.5 + 0.5),
                        2 / std::max(plot.getPlotHeight(), 2.0f)};
    const SkV4 margins = {static_cast<float>(args.topMargin), static_cast<float>(args.bottomMargin),
                          static_cast<float>(args.rangeMin), static_cast<float>(args.rangeMax)};
    const sk_sp<const SkData> uniforms =
            graphics::SkiaUniforms(*effect)
                    .set("scale", scale)
                    .set("strokeColor", graphics::NativeRenderCommandColor::fromARGB(args.strokeColor))
                    .set("fillColor", graphics::NativeRenderCommandColor::fromARGB(args.fillColor))
                    .set("zeroColor", graphics::NativeRenderCommandColor::fromARGB(args.zeroColor))
                    .set("yfill", static_cast<float>(plot.referenceY(args.yfill)))
                    .set("margins", margins)
                    .take();
    SkPaint paint;
    paint.setShader(effect->makeShader(uniforms, children));
    paint.setBlendMode(SkBlendMode::kSrcOver);
    paint.setStyle(SkPaint::kFill_Style);
    static_cast<graphics::SkiaGraphicsOutput*>(args.output)
            ->canvas->drawRect(SkRect::MakeLTRB(leftEdge, 0, leftEdge + static_cast<float>(count),
                                                static_cast<float>(args.height)),
                               paint);
}

}  // namespace harlix::gui
