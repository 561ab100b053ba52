// The path operations of the Skia output.

#include <cmath>

#include <skia/core/SkRRect.h>

#include "windowing-system/graphics/skia/SkiaGraphicsOutput.h"

namespace harlix::graphics {

namespace {

constexpr double FULL_TURN = 6.283185307179586;
constexpr double DEGREES_PER_RADIAN = 57.29577951308232;

enum CornerBit : int {
    CORNER_TOP_LEFT = 1,
    CORNER_TOP_RIGHT = 2,
    CORNER_BOTTOM_LEFT = 4,
    CORNER_BOTTOM_RIGHT = 8,
};

// Each operand in single precision before the sums.
SkRect rectOf(double x, double y, double width, double height) {
    const auto left = static_cast<float>(x);
    const auto top = static_cast<float>(y);
    return SkRect::MakeLTRB(left, top, left + static_cast<float>(width), top + static_cast<float>(height));
}

float degreesOf(double radians) {
    return static_cast<float>(std::fmod(radians * DEGREES_PER_RADIAN, 360));
}

}  // namespace

void SkiaGraphicsOutput::moveTo(double x, double y) {
    path().moveTo(static_cast<float>(x), static_cast<float>(y));
}

void SkiaGraphicsOutput::relMoveTo(double dx, double dy) {
    path().rMoveTo(static_cast<float>(dx), static_cast<float>(dy));
}

void SkiaGraphicsOutput::lineTo(double x, double y) {
    if (path().countPoints() == 0) {
        moveTo(x, y);
    }
    path().lineTo(static_cast<float>(x), static_cast<float>(y));
}

void SkiaGraphicsOutput::relLineTo(double dx, double dy) {
    path().rLineTo(static_cast<float>(dx), static_cast<float>(dy));
}

void SkiaGraphicsOutput::newPath() {
    path().reset();
}

void SkiaGraphicsOutput::closePath() {
    path().close();
}

void SkiaGraphicsOutput::curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    path().cubicTo(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                   static_cast<float>(y2), static_cast<float>(x3), static_cast<float>(y3));
}

void SkiaGraphicsOutput::relCurveTo(double dx1, double dy1, double dx2, double dy2, double dx3, double dy3) {
    path().rCubicTo(static_cast<float>(dx1), static_cast<float>(dy1), static_cast<float>(dx2),
                    static_cast<float>(dy2), static_cast<float>(dx3), static_cast<float>(dy3));
}

void SkiaGraphicsOutput::rectangle(double x, double y, double width, double height) {
    path().addRect(rectOf(x, y, width, height), SkPathDirection::kCW);
}

void SkiaGraphicsOutput::roundedRectangle(double x, double y, double width, double height, double radius,
                                          int corners) {
    const SkRect rect = rectOf(x, y, width, height);
    // A NaN radius counts as a radius.
    if (radius == 0 || corners == 0) {
        path().addRect(rect, SkPathDirection::kCW);
        return;
    }
    double r = radius;
    if (height / 2 < radius || width / 2 < radius) {
        r = std::min(width / 2, height / 2);
    }
    const auto rf = static_cast<float>(r);
    auto radii = [corners, rf](int bit) { return (corners & bit) != 0 ? SkVector{rf, rf} : SkVector{0, 0}; };
    const SkVector cornerRadii[4] = {radii(CORNER_TOP_LEFT), radii(CORNER_TOP_RIGHT),
                                     radii(CORNER_BOTTOM_RIGHT), radii(CORNER_BOTTOM_LEFT)};
    SkRRect rounded;
    rounded.setRectRadii(rect, cornerRadii);
    path().addRRect(rounded, SkPathDirection::kCW);
}

void SkiaGraphicsOutput::arc(double xc, double yc, double radius, double angle1, double angle2) {
    const float start = degreesOf(angle1);
    const float end = degreesOf(angle2);
    arcTo(xc, yc, radius, angle1, angle2, std::fmod(end + 360 - start, 360.0f));
}

void SkiaGraphicsOutput::arcNegative(double xc, double yc, double radius, double angle1, double angle2) {
    const float start = degreesOf(angle1);
    const float end = degreesOf(angle2);
    // Within (-360, 0], as cairo sweeps it: one turn back from the difference
    // would come out near -720 for a start just short of a turn past the end,
    // which Skia draws as no arc at all.
    float sweep = std::fmod(end - start, 360.0f);
    if (sweep > 0) {
        sweep -= 360;
    }
    arcTo(xc, yc, radius, angle1, angle2, sweep);
}

void SkiaGraphicsOutput::arcTo(double xc, double yc, double radius, double angle1, double angle2,
                               float sweep) {
    if (std::fabs(angle1 - angle2) >= FULL_TURN) {
        path().addCircle(static_cast<float>(xc), static_cast<float>(yc), static_cast<float>(radius),
                         SkPathDirection::kCW);
        return;
    }
    const auto left = static_cast<float>(xc - radius);
    const auto top = static_cast<float>(yc - radius);
    const auto diameter = static_cast<float>(2 * radius);
    const SkRect oval = SkRect::MakeLTRB(left, top, left + diameter, top + diameter);
    path().arcTo(oval, degreesOf(angle1), sweep, false);
}

}  // namespace harlix::graphics
