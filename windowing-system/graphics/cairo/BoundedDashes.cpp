#include "windowing-system/graphics/cairo/BoundedDashes.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "windowing-system/graphics/cairo/CubicCurve.h"
#include "windowing-system/graphics/cairo/DeviceSpace.h"
#include "windowing-system/graphics/cairo/PathData.h"
#include "windowing-system/graphics/core/NativeRenderCommandGraphicsOutput.h"

namespace harlix::graphics {

namespace {

struct PathMeasure {
    // The length in user space and in device space.
    double user = 0;
    double device = 0;
    // About how many lines cairo makes of the curves at its tolerance.
    double curveLines = 0;
};

// How long a curve is. The lengths of its chord and of its control polygon
// close in on it from either side as it is halved, and once they are within
// a ten-thousandth of each other their mean is within a millionth of it:
// cheap however far the curve bulges, where flattening it as cairo does
// would take a line for every fraction of a pixel.
double curveLength(const CubicCurve& curve, int halvings = 0) {
    const double chord = distanceBetween(curve.a, curve.d);
    const double polygon = distanceBetween(curve.a, curve.b) + distanceBetween(curve.b, curve.c) +
                           distanceBetween(curve.c, curve.d);
    if (!(polygon - chord > polygon * 1e-4) || halvings == DEEPEST_HALVING) {
        return (chord + polygon) / 2;
    }
    const auto [first, second] = curve.halves();
    return curveLength(first, halvings + 1) + curveLength(second, halvings + 1);
}

// A point of device space under the inverse of the transform without its
// translation: lengths between such points are lengths in user space, with
// no loss where the translation is far larger than the path.
CurvePoint inUserLengths(cairo_t* cr, CurvePoint p) {
    cairo_device_to_user_distance(cr, &p.x, &p.y);
    return p;
}

CubicCurve inUserLengths(cairo_t* cr, const CubicCurve& curve) {
    return {inUserLengths(cr, curve.a), inUserLengths(cr, curve.b), inUserLengths(cr, curve.c),
            inUserLengths(cr, curve.d)};
}

// The current path, read in device space, measured there and in user space.
class PathMeasurer {
public:
    explicit PathMeasurer(cairo_t* cr) : cr(cr), tolerance(cairo_get_tolerance(cr)) {}

    void moveTo(CurvePoint) {}
    void lineTo(CurvePoint from, CurvePoint to) {
        measure.device += distanceBetween(from, to);
        measure.user += distanceBetween(inUserLengths(cr, from), inUserLengths(cr, to));
    }
    void curveTo(const CubicCurve& curve) {
        measure.device += curveLength(curve);
        measure.user += curveLength(inUserLengths(cr, curve));
        measure.curveLines += std::max(1.0, std::sqrt(curve.bulge() / tolerance));
    }
    void closePath(CurvePoint from, CurvePoint to) { lineTo(from, to); }

    PathMeasure measure;

private:
    cairo_t* const cr;
    const double tolerance;
};

PathMeasure measurePath(cairo_t* cr) {
    cairo_path_t* path = nullptr;
    inDeviceSpace(cr, [cr, &path] { path = cairo_copy_path(cr); });
    PathMeasurer measurer(cr);
    walkPath(path, measurer);
    cairo_path_destroy(path);
    return measurer.measure;
}

}  // namespace

BoundedDashes::BoundedDashes(cairo_t* cr) : cr(cr) {
    const int count = cairo_get_dash_count(cr);
    if (count <= 0) {
        return;
    }
    std::vector<double> dashes(static_cast<size_t>(count));
    double offset = 0;
    cairo_get_dash(cr, dashes.data(), &offset);
    // cairo repeats an odd list once more to make its period.
    const double period = std::accumulate(dashes.begin(), dashes.end(), 0.0) * (count % 2 == 1 ? 2 : 1);
    const PathMeasure measure = measurePath(cr);
    const double lineWidthPixels = cairo_get_line_width(cr) * largestStretch(cr);
    const TargetSize target = targetSize(cr);
    const double factor = NativeRenderCommandGraphicsOutput::dashLengthening(
            measure.user, period, measure.device, lineWidthPixels, target);
    periodsAlongPath =
            std::fmin(measure.user / (period * factor), NativeRenderCommandGraphicsOutput::MAX_DASH_PERIODS);
    const double allowedLines =
            std::clamp(target.pixels() / target.rowsCrossedByLine(lineWidthPixels), 1.0, MAX_CURVE_LINES);
    // Lines grow with the square root of the bulge over the tolerance.
    const double coarsening =
            measure.curveLines > allowedLines ? std::pow(measure.curveLines / allowedLines, 2) : 1;
    if (factor == 1 && coarsening == 1) {
        return;
    }
    cairo_save(cr);
    bounded = true;
    if (factor != 1) {
        for (double& dash : dashes) {
            dash *= factor;
        }
        cairo_set_dash(cr, dashes.data(), count, offset * factor);
    }
    if (coarsening != 1) {
        cairo_set_tolerance(cr, cairo_get_tolerance(cr) * coarsening);
    }
}

BoundedDashes::~BoundedDashes() {
    if (bounded) {
        cairo_restore(cr);
    }
}

}  // namespace harlix::graphics
