#include "windowing-system/graphics/skia/StrokeWithinFloatPrecision.h"

#include <skia/core/SkPathBuilder.h>
#include <skia/core/SkPathEffect.h>
#include <skia/core/SkPathUtils.h>
#include <skia/core/SkStrokeRec.h>

#include <algorithm>
#include <cmath>

namespace harlix::graphics {

namespace {

// The stroker works to a quarter of a device pixel, and a float steps by at
// most 2^-23 of its value: at 2^20 pixels over the farthest reach of the
// outline in device space, a quarter of a pixel is 2^-22 of that reach, two
// steps. Within that reach, where the output hands Skia whole curves, Skia
// strokes at the transform's resolution, as it does by itself.
constexpr double FLOAT_RESOLUTION_AT_ONE = 1048576;

// The transform's largest scale, as Skia reckons it for strokes.
float transformResolution(const SkMatrix& transform) {
    const float scale = std::max(SkPoint::Length(transform.getScaleX(), transform.getSkewY()),
                                 SkPoint::Length(transform.getSkewX(), transform.getScaleY()));
    return std::isfinite(scale) && scale > 0 ? scale : 1;
}

}  // namespace

std::optional<float> coarserStrokeResolution(const SkPath& path, const SkPaint& paint,
                                             const SkMatrix& transform) {
    const float resolution = transformResolution(transform);
    const float width = paint.getStrokeWidth();
    if (width <= 0 || (paint.isAntiAlias() && width * resolution <= 1)) {
        return std::nullopt;
    }
    const SkRect bounds = transform.mapRect(path.getBounds());
    const double reach = std::max({std::fabs(bounds.left()), std::fabs(bounds.top()),
                                   std::fabs(bounds.right()), std::fabs(bounds.bottom())}) +
                         SkStrokeRec::GetInflationRadius(paint, SkPaint::kStroke_Style) * resolution;
    const double held = FLOAT_RESOLUTION_AT_ONE / reach * resolution;
    // A path or a width that is no number draws nothing either way.
    if (!(held > 0 && held < resolution)) {
        return std::nullopt;
    }
    return static_cast<float>(held);
}

void drawStrokeWithinFloatPrecision(SkCanvas& canvas, const SkPath& path, const SkPaint& paint) {
    const std::optional<float> resolution = coarserStrokeResolution(path, paint, canvas.getTotalMatrix());
    if (!resolution) {
        canvas.drawPath(path, paint);
        return;
    }
    const SkRect shown = canvas.getLocalClipBounds();
    SkPathBuilder outline;
    skpathutils::FillPathWithPaint(path, paint, &outline, &shown, SkMatrix::Scale(*resolution, *resolution));
    SkPaint fill(paint);
    fill.setStroke(false);
    fill.setPathEffect(nullptr);
    canvas.drawPath(outline.detach(), fill);
}

}  // namespace harlix::graphics
