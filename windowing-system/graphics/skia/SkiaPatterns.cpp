#include "windowing-system/graphics/skia/SkiaPatterns.h"

#include <skia/core/SkColorSpace.h>
#include <skia/effects/SkGradient.h>

namespace harlix::graphics {

namespace {

SkGradient gradientOf(const std::vector<SkColor4f>& colours, const std::vector<float>& offsets) {
    return SkGradient(SkGradient::Colors(colours, offsets, SkTileMode::kClamp, SkColorSpace::MakeSRGB()), {});
}

SkPoint pointOf(double x, double y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

void SkiaLinearGradientPattern::doCompile() {
    // Skia refuses an empty colour list; without stops there is no shader.
    shader = colours.empty() ? nullptr : SkShaders::LinearGradient(points, gradientOf(colours, offsets));
}

void SkiaTwoPointConicalGradientPattern::doCompile() {
    shader = colours.empty() ? nullptr
                             : SkShaders::TwoPointConicalGradient(startCentre, startRadius, endCentre,
                                                                  endRadius, gradientOf(colours, offsets));
}

void SkiaMeshPattern::beginPatch() {
    pointCount = 0;
    startPoint = currentPoint = {0, 0};
    cornerColors.fill(SK_ColorBLACK);
    setCorners.reset();
}

void SkiaMeshPattern::moveTo(SkPoint point) {
    startPoint = currentPoint = point;
    pointCount = 0;
}

void SkiaMeshPattern::lineTo(SkPoint point) {
    appendSide(currentPoint, point, point);
}

void SkiaMeshPattern::curveTo(SkPoint control1, SkPoint control2, SkPoint end) {
    appendSide(control1, control2, end);
}

void SkiaMeshPattern::appendSide(SkPoint control1, SkPoint control2, SkPoint end) {
    if (pointCount >= POINT_COUNT) {
        return;
    }
    points[pointCount++] = currentPoint;
    points[pointCount++] = control1;
    points[pointCount++] = control2;
    currentPoint = end;
}

void SkiaMeshPattern::endPatch() {
    if (pointCount == POINT_COUNT) {
        return;
    }
    while (pointCount < POINT_COUNT) {
        lineTo(startPoint);
    }
    // The fourth corner of a patch drawn with fewer sides takes the other
    // three's average, unless the stream gave it a colour of its own.
    if (setCorners.test(3)) {
        return;
    }
    auto average = [this](unsigned shift) {
        unsigned sum = 0;
        for (int corner = 0; corner < 3; ++corner) {
            sum += (cornerColors[corner] >> shift) & 0xFF;
        }
        return (sum / 3) << shift;
    };
    cornerColors[3] = average(24) | average(16) | average(8) | average(0);
}

void SkiaMeshPattern::setCornerColor(int corner, SkColor colour) {
    if (corner >= 0 && corner < 4) {
        cornerColors[corner] = colour;
        setCorners.set(corner);
    }
}

NativeRenderCommandColor SkiaOutputColorAdjustment::adjust(const NativeRenderCommandColor& colour) const {
    return output != nullptr ? output->adjustColor(colour)
                             : NativeRenderCommandGraphicsOutput::adjustColor(colour, midtones, blacklevel);
}

void SkiaOutputColorAdjustment::outputGone() {
    midtones = output->getMidtones();
    blacklevel = output->getBlacklevel();
    output = nullptr;
}

void NativeSkiaGradientPattern::addColorStop(double offset, const NativeRenderCommandColor& colour) {
    const NativeRenderCommandColor adjusted = adjustment->adjust(colour);
    pattern->addStop(static_cast<float>(offset), {adjusted.r, adjusted.g, adjusted.b, adjusted.a});
}

void NativeSkiaMeshPattern::moveTo(double x, double y) {
    pattern->moveTo(pointOf(x, y));
}

void NativeSkiaMeshPattern::lineTo(double x, double y) {
    pattern->lineTo(pointOf(x, y));
}

void NativeSkiaMeshPattern::curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    pattern->curveTo(pointOf(x1, y1), pointOf(x2, y2), pointOf(x3, y3));
}

void NativeSkiaMeshPattern::setCornerColor(int corner, const NativeRenderCommandColor& colour) {
    pattern->setCornerColor(corner, SkColor4f{colour.r, colour.g, colour.b, colour.a}.toSkColor());
}

}  // namespace harlix::graphics
