// The drawing operations of the Skia output: fills, strokes, text and the
// rectangles, images and masks it paints.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <skia/core/SkColorFilter.h>
#include <skia/core/SkFont.h>
#include <skia/core/SkSamplingOptions.h>

#include "base/core/Debug.h"
#include "windowing-system/graphics/skia/SkiaGraphicsOutput.h"
#include "windowing-system/graphics/skia/SkiaLog.h"
#include "windowing-system/graphics/skia/SkiaOffScreenImage.h"
#include "windowing-system/graphics/skia/SkiaStrokeInView.h"
#include "windowing-system/graphics/skia/StrokeWithinFloatPrecision.h"

namespace harlix::graphics {

namespace {

// The limit is the same on both sides of zero, so a rectangle and its mirror image are clamped
// alike. Converted to float, 2147483647 rounds to 2147483648.
constexpr long long EDGE_LIMIT = std::numeric_limits<int32_t>::max();
// An edge this far out stays out of range whatever a 32-bit extent adds.
constexpr long long FAR_OUT = 4 * EDGE_LIMIT;

// A rectangle edge in the range both directions of 32 bits hold.
float clampedEdge(long long value) {
    // The clamp is done on the integer, before the conversion, so the float never leaves the
    // 32-bit range by more than rounding.
    return static_cast<float>(std::clamp(value, -EDGE_LIMIT, EDGE_LIMIT));
}

// The far edge start + extent, clamped as clampedEdge does, without the
// overflow of a start near the 64-bit limits.
float clampedEdge(long long start, int extent) {
    // The start is held to the wider limit first, so the sum is exact whenever it matters. A start
    // of -3000000000 with an extent of 2000000000 gives -1000000000; clamping the start to
    // EDGE_LIMIT first would give -147483647 and move the edge.
    return clampedEdge(std::clamp(start, -FAR_OUT, FAR_OUT) + extent);
}

// Numbers outside 0 to 4 fall to plain nearest-pixel sampling. The linear mipmap modes blend two
// reduced copies of the image, which matters when it is drawn smaller than it is.
SkSamplingOptions samplingOfFilter(int filter) {
    switch (filter) {
        case 0:
            return SkSamplingOptions(SkFilterMode::kLinear, SkMipmapMode::kNone);
        case 1:
        case 4:
            return SkSamplingOptions(SkFilterMode::kLinear, SkMipmapMode::kLinear);
        case 2:
            // B = 0 and C = 1/2 make this the Catmull-Rom cubic, which passes through the original
            // pixels and so keeps them sharp.
            return SkSamplingOptions(SkCubicResampler{0, 0.5f});
        case 3:
            return SkSamplingOptions(SkFilterMode::kNearest, SkMipmapMode::kNearest);
        default:
            return SkSamplingOptions(SkFilterMode::kNearest, SkMipmapMode::kNone);
    }
}

// For the operations that carry no filter number of their own: smooth when the paint is
// anti-aliased, hard pixels otherwise.
SkSamplingOptions samplingOfAntiAlias(bool antiAlias) {
    return antiAlias ? SkSamplingOptions(SkFilterMode::kLinear, SkMipmapMode::kLinear)
                     : SkSamplingOptions(SkFilterMode::kNearest, SkMipmapMode::kNone);
}

// Every pixel takes the paint's colour and keeps its own alpha.
SkPaint colourisedCopy(const SkPaint& paint) {
    SkPaint copy(paint);
    // The colour is made opaque here because drawing applies the paint's alpha as well. With a
    // paint alpha of 0.5, a pixel of alpha 0.5 comes out at 0.25; leaving the alpha in the filter
    // would count it twice and give 0.125.
    copy.setColorFilter(SkColorFilters::Blend(SkColorSetA(paint.getColor(), 0xFF), SkBlendMode::kSrcIn));
    return copy;
}

}  // namespace

SkiaMeshPattern* SkiaGraphicsOutput::meshPattern() {
    // Gives null for a gradient and for no pattern at all, which sends callers to the ordinary
    // paint.
    return dynamic_cast<SkiaMeshPattern*>(state().pattern.get());
}

void SkiaGraphicsOutput::drawMeshPatch(const SkiaMeshPattern& mesh) {
    SkPaint paint;
    paint.setAntiAlias(true);
    // kDst keeps the blended corner colours and ignores the paint's colour. The paint is a fresh
    // one, so the state's operator and alpha do not reach the patch, while the canvas's matrix and
    // clip do.
    canvas->drawPatch(mesh.getPoints().data(), mesh.getCornerColors().data(), nullptr, SkBlendMode::kDst,
                      paint);
}

void SkiaGraphicsOutput::fillPath(bool keepPath) {
    if (SkiaMeshPattern* mesh = meshPattern()) {
        // The patch has a shape of its own: the current path does not bound it, only the clip
        // does. The path is still cleared below unless it is to be kept.
        drawMeshPatch(*mesh);
    } else {
        // A copy, so that switching the style does not alter the state's paint.
        SkPaint paint(state().paint);
        paint.setStroke(false);
        canvas->drawPath(path().snapshot(), paint);
    }
    if (!keepPath) {
        newPath();
    }
}

void SkiaGraphicsOutput::strokePath(bool keepPath) {
    SkPaint paint(state().paint);
    paint.setStroke(true);
    SkPath stroked = path().snapshot();
    // The dashes go along as numbers because the paint holds them only as a finished effect.
    const std::optional<SkMatrix> recentred = strokeWithinView(*canvas, state().dashes, paint, stroked);
    if (recentred) {
        // Saves the canvas alone, not this output, so state() still names the same entry.
        // setMatrix replaces the whole matrix, and the restore below brings back the one the
        // commands built.
        canvas->save();
        canvas->setMatrix(*recentred);
    }
    drawStrokeWithinFloatPrecision(*canvas, stroked, paint);
    if (recentred) {
        canvas->restore();
    }
    if (!keepPath) {
        newPath();
    }
}

void SkiaGraphicsOutput::fill() {
    fillPath(false);
}

void SkiaGraphicsOutput::fillPreserve() {
    fillPath(true);
}

void SkiaGraphicsOutput::stroke() {
    strokePath(false);
}

void SkiaGraphicsOutput::strokePreserve() {
    strokePath(true);
}

void SkiaGraphicsOutput::paint() {
    if (SkiaMeshPattern* mesh = meshPattern()) {
        drawMeshPatch(*mesh);
    } else {
        // Fills everything inside the clip; the current path is neither used nor cleared.
        canvas->drawPaint(state().paint);
    }
}

void SkiaGraphicsOutput::paintWithAlpha(double alpha) {
    // The alpha replaces the colour's own; it does not multiply it.
    SkPaint paint(state().paint);
    // A colour of alpha 0.5 painted with 0.5 thus stays at 0.5 and does not become 0.25. A shader
    // keeps its own alpha, which this one scales.
    paint.setAlphaf(static_cast<float>(alpha));
    canvas->drawPaint(paint);
}

void SkiaGraphicsOutput::fillRectangle(long long x, long long y, int width, int height, int argb) {
    // All four edges clamped alike, so that far-off rectangles keep their extent.
    const SkRect rect =
            SkRect::MakeLTRB(clampedEdge(x), clampedEdge(y), clampedEdge(x, width), clampedEdge(y, height));
    // Starts from the state's paint, so the operator and anti-aliasing still apply while the
    // source is replaced by argb.
    SkPaint paint(state().paint);
    // Without this a current gradient would be drawn in place of argb.
    paint.setShader(nullptr);
    paint.setColor(static_cast<SkColor>(argb));
    paint.setStroke(false);
    canvas->drawRect(rect, paint);
}

void SkiaGraphicsOutput::drawTextAt(float x, float y, const char* utf8, const SkPaint& paint) {
    // The text must be non-null and end in a zero byte, as its length is counted here. Skia maps
    // characters straight to glyphs, without shaping or kerning, and x and y mark the start of the
    // baseline.
    canvas->drawSimpleText(utf8, std::char_traits<char>::length(utf8), SkTextEncoding::kUTF8, x, y,
                           state().font, paint);
}

void SkiaGraphicsOutput::showText(const char* utf8) {
    // An empty path has no last point, so the text starts at the origin. The path is not advanced
    // by the text: a second call without a move draws at the same place.
    const SkPoint at = path().getLastPt().value_or(SkPoint{0, 0});
    drawTextAt(at.x(), at.y(), utf8, state().paint);
}

void SkiaGraphicsOutput::drawText(double x, double y, const char* utf8,
                                  const NativeRenderCommandColor& colour) {
    SkPaint paint(state().paint);
    paint.setAntiAlias(true);
    paint.setImageFilter(nullptr);
    paint.setColorFilter(nullptr);
    // As in fillRectangle, a shader would win over the colour set next.
    paint.setShader(nullptr);
    paint.setColor4f({colour.r, colour.g, colour.b, colour.a});
    drawTextAt(static_cast<float>(x), static_cast<float>(y), utf8, paint);
}

void SkiaGraphicsOutput::drawVerticalText(double x, double y, const char* utf8,
                                          const NativeRenderCommandColor& colour, bool clockwise) {
    // Only the canvas is saved, because only its matrix changes; the font and paint stay those of
    // the current state.
    canvas->save();
    // Moving first makes (x, y) the pivot. Clockwise, a glyph 10 units along the text then lands
    // at (x, y + 10), so the text runs downwards; the other way it runs upwards.
    canvas->translate(static_cast<float>(x), static_cast<float>(y));
    canvas->rotate(clockwise ? 90 : -90);
    drawText(0, 0, utf8, colour);
    canvas->restore();
}

void SkiaGraphicsOutput::maskWith(SkiaOffScreenImage& source, double x, double y) {
    const SkPaint& paint = state().paint;
    if (const sk_sp<SkImage>& image = source.getImage()) {
        const SkSamplingOptions sampling = samplingOfAntiAlias(paint.isAntiAlias());
        // Skia already draws an alpha-only image in the paint's colour or shader. An image with
        // colours of its own needs the filter, or those colours would show.
        const SkPaint drawPaint = image->isAlphaOnly() ? paint : colourisedCopy(paint);
        canvas->drawImage(image, static_cast<float>(x), static_cast<float>(y), sampling, &drawPaint);
    } else if (SkSurface* sourceSurface = source.peekSurface()) {
        const bool alphaOnly = sourceSurface->imageInfo().colorType() == kAlpha_8_SkColorType;
        const SkPaint drawPaint = alphaOnly ? paint : colourisedCopy(paint);
        // A live surface is drawn with default sampling, nearest pixel, whatever the anti-alias
        // flag says.
        sourceSurface->draw(canvas, static_cast<float>(x), static_cast<float>(y), SkSamplingOptions(),
                            &drawPaint);
    } else {
        logSkia(base::core::LOG_ERROR,
                "couldn't perform masking operation because the source didn't carry an image or surface");
    }
}

void SkiaGraphicsOutput::mask(NativeRenderCommandSurface* surface, double x, double y) {
    // Another backend's surfaces are not drawn.
    if (auto* source = dynamic_cast<SkiaOffScreenImage*>(surface)) {
        maskWith(*source, x, y);
    }
}

void SkiaGraphicsOutput::maskOffscreenImage(NativeRenderCommandOffScreenImage* image, double x, double y) {
    // The cast gives null for a null image as well as for another backend's, and both are passed
    // over.
    if (auto* source = dynamic_cast<SkiaOffScreenImage*>(image)) {
        maskWith(*source, x, y);
    }
}

void SkiaGraphicsOutput::paintOffscreenImage(NativeRenderCommandOffScreenImage* image, double x, double y,
                                             int filter) {
    auto* skiaOffScreenImage = dynamic_cast<SkiaOffScreenImage*>(image);
    if (skiaOffScreenImage == nullptr) {
        return;
    }
    HX_ASSERT(skiaOffScreenImage->threadId().isCurrentThread(), "");
    const auto left = static_cast<float>(x);
    const auto top = static_cast<float>(y);
    if (const sk_sp<SkImage>& source = skiaOffScreenImage->getImage()) {
        // The null paint means that the state's alpha and operator have no part: the image goes
        // over the canvas in its own colours.
        canvas->drawImage(source, left, top, samplingOfFilter(filter), nullptr);
    } else if (SkSurface* sourceSurface = skiaOffScreenImage->peekSurface()) {
        sourceSurface->draw(canvas, left, top, samplingOfFilter(filter), nullptr);
    }
}

void SkiaGraphicsOutput::paintOffscreenImageWithAlpha(NativeRenderCommandOffScreenImage* image, double x,
                                                      double y, double alpha) {
    auto* surfaceProvider = dynamic_cast<SkiaOffScreenImage*>(image);
    if (surfaceProvider == nullptr) {
        return;
    }
    // Here the state's paint does count, so the operator applies, but its alpha is replaced for
    // this call as in paintWithAlpha.
    SkPaint paint(state().paint);
    paint.setAlphaf(static_cast<float>(alpha));
    HX_ASSERT(surfaceProvider->threadId().isCurrentThread(), "");
    const auto left = static_cast<float>(x);
    const auto top = static_cast<float>(y);
    SkSurface* surface = surfaceProvider->peekSurface();
    if (const sk_sp<SkImage>& source = surfaceProvider->getImage()) {
        canvas->drawImage(source, left, top, samplingOfAntiAlias(paint.isAntiAlias()), &paint);
    } else {
        HX_ASSERT(surface, "");
        // Past the assertion, an image with neither picture nor surface draws nothing.
        if (surface != nullptr) {
            surface->draw(canvas, left, top, SkSamplingOptions(), &paint);
        }
    }
}

}  // namespace harlix::graphics
