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

// How the lines cairo strokes of the path lie around the clip.
class LinesAroundTheClip {
public:
    // `dashSlack` is how far along a line a pixel may lie from the nearest
    // point of a dash drawn around it: 0 without dashes, the longest gap
    // where dashes end in round or square caps, and infinite where they end
    // without caps.
    LinesAroundTheClip(const DeviceBox& clip, bool capped, double dashSlack)
        : corners{{clip.left, clip.top},
                  {clip.right, clip.top},
                  {clip.left, clip.bottom},
                  {clip.right, clip.bottom}},
          capped(capped),
          dashSlack(dashSlack) {}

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

    // How far the corners of the clip lie from the nearest point of each
    // line, at most. A curve, which cairo strokes as lines within its
    // control points, counts from the farthest of those. A pixel of the clip
    // lies no farther from a line than the farthest corner.
    double farthest = 0;
    // The least reach at which a line alone covers the whole clip, whatever
    // the rest of the path; infinite where no line does.
    double covering = INFINITY;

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
        addCover(from, to);
    }

    // A line covers the band beside it, out to its reach, whatever its
    // caps and joins. With dashes, a pixel beside a dash is covered by it,
    // and one beside a gap lies within the dash slack of a dash's capped
    // end, a cap as wide as the line, when its foot lies that far from the
    // line's ends. So where every corner's foot on the line lies that far
    // and a margin within it, the clip is covered at the reach of the
    // farthest corner, the slack and the margin.
    void addCover(CurvePoint from, CurvePoint to) {
        const double length = distanceBetween(from, to);
        if (!(length > 0)) {
            return;
        }
        const double alongX = (to.x - from.x) / length;
        const double alongY = (to.y - from.y) / length;
        const double inset = dashSlack + BoundedLineWidth::MARGIN_PIXELS;
        double widest = 0;
        for (CurvePoint corner : corners) {
            const double along = (corner.x - from.x) * alongX + (corner.y - from.y) * alongY;
            if (!(along >= inset && along <= length - inset)) {
                return;
            }
            widest = std::max(widest, std::abs((corner.x - from.x) * alongY - (corner.y - from.y) * alongX));
        }
        covering = std::min(covering, widest + inset);
    }

    const CurvePoint corners[4];
    const bool capped;
    const double dashSlack;
};

// The dashes and gaps in turn, in device pixels along the path at most.
std::vector<double> dashesOnDevice(cairo_t* cr) {
    std::vector<double> dashes(static_cast<size_t>(cairo_get_dash_count(cr)));
    double offset = 0;
    cairo_get_dash(cr, dashes.data(), &offset);
    const double stretch = largestStretch(cr);
    for (double& dash : dashes) {
        dash *= stretch;
    }
    return dashes;
}

// cairo repeats an odd list once, so that each of its entries is a gap in
// turn.
double longestGap(const std::vector<double>& dashes) {
    const size_t step = dashes.size() % 2 == 1 ? 1 : 2;
    double longest = 0;
    for (size_t i = step - 1; i < dashes.size(); i += step) {
        longest = std::max(longest, dashes[i]);
    }
    return longest;
}

// The least reach at which the stroke covers every pixel of the clip that it
// covers at any reach: from where its outline starts, the farthest a pixel of
// the clip lies, or the reach at which a line alone covers all of the clip.
// The outline starts at the lines of the path, and where dashes end in round
// or square caps along them, at the nearest end of a dash, which lies at
// most half the longest dash or gap along the path.
double reachNeeded(cairo_t* cr) {
    const bool capped = cairo_get_line_cap(cr) != CAIRO_LINE_CAP_BUTT;
    const std::vector<double> dashes = dashesOnDevice(cr);
    const double longest = dashes.empty() ? 0 : *std::max_element(dashes.begin(), dashes.end());
    const double dashSlack = dashes.empty() ? 0 : capped ? longestGap(dashes) : INFINITY;
    double reach = 0;
    inDeviceSpace(cr, [cr, capped, longest, dashSlack, &reach] {
        cairo_path_t* path = cairo_copy_path(cr);
        LinesAroundTheClip lines(DeviceBox::ofClip(cr), capped, dashSlack);
        walkPath(path, lines);
        cairo_path_destroy(path);
        reach = std::min(lines.farthest + (capped ? longest / 2 : 0) + BoundedLineWidth::MARGIN_PIXELS,
                         lines.covering);
    });
    return reach;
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
    const double strokeWidth = width * stretch > std::max(narrowest, 2 * MARGIN_PIXELS)
                                       ? std::min(width, 2 * reachNeeded(cr) / stretch)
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
