// The Skia output's own waveform, striped rectangle and blur: runtime
// shaders and image filters in place of the interface's drawing of them.

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include <skia/core/SkData.h>
#include <skia/core/SkImage.h>
#include <skia/core/SkM44.h>
#include <skia/effects/SkImageFilters.h>

#include "base/core/Debug.h"
#include "base/core/Exceptions.h"
#include "base/core/StringBuilder.h"
#include "windowing-system/graphics/skia/SkiaGraphicsOutput.h"
#include "windowing-system/graphics/skia/SkiaLog.h"
#include "windowing-system/graphics/skia/SkiaRuntimeEffects.h"
#include "windowing-system/graphics/skia/SkiaUniforms.h"

namespace harlix::graphics {

namespace {

constexpr size_t BYTES_PER_COLOUR = 4;
constexpr size_t BYTES_PER_PAIR = 2;

// The column data of a waveform as two one-row images: each column's colour,
// and its (low, high) pairs side by side.
struct WaveformImages {
    sk_sp<SkImage> colours;
    sk_sp<SkImage> pairs;
};

// Reads past width column records of oversampling pairs each, keeping none.
void skipWaveformColumns(base::core::MemoryInputStream& stream, int width, int oversampling) {
    std::array<uint8_t, BYTES_PER_COLOUR + MAX_OVERSAMPLING * BYTES_PER_PAIR> record;
    const size_t recordBytes = BYTES_PER_COLOUR + static_cast<size_t>(oversampling) * BYTES_PER_PAIR;
    for (int column = 0; column < width; ++column) {
        if (stream.readBool()) {
            stream.readReqBytes(record.data(), recordBytes);
        }
    }
}

// Reads width column records of oversampling pairs each; absent columns stay
// transparent and without pairs. A waveform wider than MAX_WAVEFORM_COLUMNS
// is read past and not drawn.
WaveformImages readWaveformColumns(base::core::MemoryInputStream& stream, int width, int oversampling) {
    if (width <= 0) {
        return {};
    }
    // A column takes at least one byte: more columns than bytes left cannot
    // all be there, and must not size the images.
    if (static_cast<uint64_t>(width) > stream.remaining()) {
        stream.skipBytes(stream.remaining());
        throw base::core::EOSException();
    }
    if (width > MAX_WAVEFORM_COLUMNS) {
        logSkia(base::core::LOG_ERROR, base::core::StringBuilder("waveform not drawn: ") + width +
                                               " columns, more than the " + MAX_WAVEFORM_COLUMNS +
                                               " a waveform may have");
        skipWaveformColumns(stream, width, oversampling);
        return {};
    }
    const auto columns = static_cast<size_t>(width);
    const size_t pairsPerColumn = static_cast<size_t>(oversampling);
    sk_sp<SkData> colours = SkData::MakeZeroInitialized(columns * BYTES_PER_COLOUR);
    sk_sp<SkData> pairs = SkData::MakeZeroInitialized(columns * pairsPerColumn * BYTES_PER_PAIR);
    auto* colour = static_cast<uint32_t*>(colours->writable_data());
    auto* pair = static_cast<uint8_t*>(pairs->writable_data());
    for (size_t column = 0; column < columns; ++column) {
        if (stream.readBool()) {
            // A 0xAARRGGBB word, stored as little-endian memory holds it: blue, green, red, alpha.
            colour[column] = static_cast<uint32_t>(stream.readInt32());
            stream.readReqBytes(pair + column * pairsPerColumn * BYTES_PER_PAIR,
                                pairsPerColumn * BYTES_PER_PAIR);
        }
    }
    static_assert(int64_t{MAX_WAVEFORM_COLUMNS} * MAX_OVERSAMPLING <= INT32_MAX,
                  "the pairs of the widest waveform fit in one row of an image");
    const int pairCount = static_cast<int>(columns * pairsPerColumn);
    return {SkImages::RasterFromData(
                    SkImageInfo::Make(width, 1, kBGRA_8888_SkColorType, kUnpremul_SkAlphaType), colours,
                    columns * BYTES_PER_COLOUR),
            SkImages::RasterFromData(
                    SkImageInfo::Make(pairCount, 1, kR8G8_unorm_SkColorType, kPremul_SkAlphaType), pairs,
                    columns * pairsPerColumn * BYTES_PER_PAIR)};
}

// The values as they are stored, at the pixel's own position: no colour
// conversion, no filtering.
sk_sp<SkShader> rawImageShader(const sk_sp<SkImage>& image) {
    return image->makeRawShader(SkTileMode::kClamp, SkTileMode::kClamp, SkSamplingOptions());
}

SkV4 premultiplied(const NativeRenderCommandColor& colour) {
    return {colour.r * colour.a, colour.g * colour.a, colour.b * colour.a, colour.a};
}

}  // namespace

void SkiaGraphicsOutput::paintWaveform(long long x, long long y, int width, int height, int oversampling,
                                       base::core::MemoryInputStream& stream) {
    HX_ASSERT_SITE(1 <= oversampling && oversampling <= MAX_OVERSAMPLING,
                   base::core::rangeConditionText("oversampling_ in range 1...MAX_OVERSAMPLING", oversampling,
                                                  1, MAX_OVERSAMPLING),
                   "Resize WAVEFORM_EFFECTS");
    const int os = std::clamp(oversampling, 1, MAX_OVERSAMPLING);
    const bool variant = stream.readBool();
    const WaveformImages images = readWaveformColumns(stream, width, os);
    SkRuntimeEffect* effect = waveformEffect(os, variant);
    if (!images.colours || !images.pairs || effect == nullptr) {
        return;
    }
    const SkRuntimeEffect::ChildPtr children[] = {rawImageShader(images.colours),
                                                  rawImageShader(images.pairs)};
    const sk_sp<const SkData> uniforms =
            SkiaUniforms(*effect)
                    .set("wh", SkV2{static_cast<float>(width), static_cast<float>(height)})
                    .take();
    SkPaint paint(state().paint);
    paint.setShader(effect->makeShader(uniforms, children));
    paint.setBlendMode(SkBlendMode::kSrcOver);
    canvas->save();
    canvas->translate(static_cast<float>(x), static_cast<float>(y));
    canvas->clipRect(SkRect::MakeIWH(width, height), false);
    canvas->drawPaint(paint);
    canvas->restore();
}

void SkiaGraphicsOutput::paintStripedRect(long long x, long long y, int width, int height,
                                          const NativeRenderCommandColor& a,
                                          const NativeRenderCommandColor& b, long long offset,
                                          int stripeWidth) {
    // Stripes of no positive width would never advance: nothing is drawn, as
    // by the interface's own stripes (in the shader a width of 0 would fill
    // the whole rectangle in one colour).
    SkRuntimeEffect* effect = stripedRectEffect();
    if (stripeWidth <= 0 || effect == nullptr) {
        return;
    }
    // Wrapping, as two's complement does, rather than overflowing at the 64-bit limit.
    const auto anchor = static_cast<int64_t>(static_cast<uint64_t>(offset) + 1);
    SkPaint paint(state().paint);
    paint.setShader(effect->makeShader(SkiaUniforms(*effect)
                                               .set("size", 0.5f / static_cast<float>(stripeWidth))
                                               .set("anchor", static_cast<float>(anchor))
                                               .set("white", premultiplied(b))
                                               .set("black", premultiplied(a))
                                               .take(),
                                       {}));
    const auto left = static_cast<float>(x);
    const auto top = static_cast<float>(y);
    canvas->drawRect(
            SkRect::MakeLTRB(left, top, static_cast<float>(width) + left, static_cast<float>(height) + top),
            paint);
}

void SkiaGraphicsOutput::blurRect(int x, int y, int width, int height, float sigmaX, float sigmaY) {
    // Only the translation counts: the area is moved, never turned or scaled.
    const SkM44 matrix = canvas->getLocalToDevice();
    const float left = static_cast<float>(x) + matrix.rc(0, 3);
    const float top = static_cast<float>(y) + matrix.rc(1, 3);
    const SkRect area =
            SkRect::MakeLTRB(left, top, left + static_cast<float>(width), top + static_cast<float>(height));
    // The pixels inside the area are all that is blurred; its edge pixels
    // stand for what lies beyond.
    sk_sp<SkImageFilter> blur = SkImageFilters::Blur(
            sigmaX, sigmaY, SkTileMode::kClamp,
            SkImageFilters::Image(surface->makeImageSnapshot(), area, area, SkSamplingOptions()));
    // Skia makes no blur of a negative or non-finite sigma: a paint without
    // it would fill the area with its black.
    if (!blur) {
        return;
    }
    SkPaint paint;
    paint.setImageFilter(std::move(blur));
    canvas->save();
    canvas->resetMatrix();
    canvas->clipRect(area, false);
    canvas->drawPaint(paint);
    canvas->restore();
}

}  // namespace harlix::graphics
