#include "windowing-system/graphics/cairo/BoundedLineWidth.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>

#include "windowing-system/graphics/cairo/CubicCurve.h"
#include "windowing-system/graphics/cairo/DeviceSpace.h"
#include "windowing-system/graphics/cairo/PathData.h"

namespace harlix::graphics {

namespace {

// How far the corners of the clip lie from the nearest point of each line
// cairo strokes of the path, at most. A curve, which cairo strokes as lines
// within its control points, counts from the farthest of those. A pixel of
// the clip lies no farther from a line than the farthest corner.
class FarthestFromALine {
public:
    FarthestFromALine(const DeviceBox& clip, bool capped)
        : corners{{clip.left, clip.top},
                  {clip.right, clip.top},
                  {clip.left, clip.bottom},
                  {clip.right, clip.bottom}},
          capped(capped) {}

    void moveTo(CurvePoint) {}
    void lineTo(CurvePoint from, CurvePoint to) { addLine(from, to); }
    void curveTo(const CubicCurve& curve) {
        for (CurvePoint corner : corners) {
            for (CurvePoint point : {curve.a, curve.b, curve.c, curve.d}) {
                farthest = std::max(farthest, distanceBetween(corner, point));
            }
        }
    }
    void closePath(CurvePoint from, CurvePoint to) { addLine(from, to); }

    double farthest = 0;

private:
    void addLine(CurvePoint from, CurvePoint to) {
        // A line to where it starts is drawn as a dot with round or square
        // caps, and not at all with butt ends.
        if (from.x == to.x && from.y == to.y && !capped) {
            return;
        }
        for (CurvePoint corner : corners) {
            farthest = std::max(farthest, distanceFromSegment(corner, from, to));
        }
    }

    const CurvePoint corners[4];
    const bool capped;
};

// How far along the path, in device pixels, a point may lie from the
// nearest end of a dash: half the longest dash or gap.
double halfTheLongestDashOrGap(cairo_t* cr) {
    std::vector<double> dashes(static_cast<size_t>(cairo_get_dash_count(cr)));
    double offset = 0;
    cairo_get_dash(cr, dashes.data(), &offset);
    return dashes.empty() ? 0 : *std::max_element(dashes.begin(), dashes.end()) * largestStretch(cr) / 2;
}

// The farthest a pixel of the clip lies from where the stroke's outline
// starts: from a line of the path, and where dashes end in round or square
// caps along the lines, from the nearest end of a dash.
double farthestFromTheOutline(cairo_t* cr) {
    const bool capped = cairo_get_line_cap(cr) != CAIRO_LINE_CAP_BUTT;
    double farthest = 0;
    inDeviceSpace(cr, [cr, capped, &farthest] {
        cairo_path_t* path = cairo_copy_path(cr);
        FarthestFromALine measure(DeviceBox::ofClip(cr), capped);
        walkPath(path, measure);
        cairo_path_destroy(path);
        farthest = measure.farthest;
    });
    return farthest + (capped ? halfTheLongestDashOrGap(cr) : 0);
}

}  // namespace

BoundedLineWidth::BoundedLineWidth(cairo_t* cr, double width) : cr(cr) {
    // Some corner of the clip lies at least half its narrower side from any
    // line: a line no wider than that side and the margins needs no
    // narrowing, and its path is not read.
    const double stretch = smallestStretch(cr);
    const std::optional<DeviceBox> clip = clipExtentsOnDevice(cr);
    const double narrowest =
            clip ? std::min(clip->right - clip->left, clip->bottom - clip->top) + 2 * MARGIN_PIXELS : 0;
    const double strokeWidth =
            width * stretch > std::max(narrowest, 2 * MARGIN_PIXELS)
                    ? std::min(width, 2 * (farthestFromTheOutline(cr) + MARGIN_PIXELS) / stretch)
                    : width;
    if (strokeWidth == cairo_get_line_width(cr)) {
        return;
    }
    cairo_save(cr);
    cairo_set_line_width(cr, strokeWidth);
    changed = true;
}

BoundedLineWidth::~BoundedLineWidth() {
    if (changed) {
        cairo_restore(cr);
    }
}

}  // namespace harlix::graphics
