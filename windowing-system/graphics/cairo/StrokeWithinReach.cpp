#include "windowing-system/graphics/cairo/StrokeWithinReach.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "windowing-system/graphics/cairo/CubicCurve.h"
#include "windowing-system/graphics/cairo/DeviceSpace.h"
#include "windowing-system/graphics/cairo/PathData.h"

namespace harlix::graphics {

namespace {

constexpr double REACH = StrokeWithinReach::REACH;

CurvePoint ontoSquare(CurvePoint p) {
    return {std::clamp(p.x, -REACH, REACH), std::clamp(p.y, -REACH, REACH)};
}

// Whether a line from one coordinate to another crosses the value.
bool crosses(double from, double to, double value) {
    return (from < value) != (to < value);
}

// The path with every point beyond the square moved onto its edge.
class PathWithinReach {
public:
    explicit PathWithinReach(const DeviceBox& nearTargets) : nearTargets(nearTargets) {}

    void moveTo(CurvePoint to) { data.moveTo(ontoSquare(to)); }
    void lineTo(CurvePoint from, CurvePoint to) {
        addBends(from, to);
        data.lineTo(ontoSquare(to));
    }
    void curveTo(const CubicCurve& curve) { addCurve(curve, 0); }
    void closePath(CurvePoint from, CurvePoint to) {
        addBends(from, to);
        data.closePath();
    }

    cairo_path_t path() { return data.path(); }

private:
    // Moved onto the square, a line bends where it crosses a side's line: a
    // vertex at each crossing, in order along it.
    void addBends(CurvePoint from, CurvePoint to) {
        bends.clear();
        for (double side : {-REACH, REACH}) {
            if (crosses(from.x, to.x, side)) {
                bends.push_back((side - from.x) / (to.x - from.x));
            }
            if (crosses(from.y, to.y, side)) {
                bends.push_back((side - from.y) / (to.y - from.y));
            }
        }
        std::sort(bends.begin(), bends.end());
        for (double t : bends) {
            data.lineTo(ontoSquare({from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)}));
        }
    }

    void addCurve(const CubicCurve& curve, int halvings) {
        const DeviceBox hull = DeviceBox::around({curve.a, curve.b, curve.c, curve.d});
        if (square.holds(hull)) {
            data.curveTo(curve.b, curve.c, curve.d);
            return;
        }
        // Moving a coordinate onto the square keeps it on the same side of
        // the targets' box, so a piece that comes no nearer them stays so.
        if (!nearTargets.meets(hull) || halvings == DEEPEST_HALVING) {
            data.curveTo(ontoSquare(curve.b), ontoSquare(curve.c), ontoSquare(curve.d));
            return;
        }
        const auto [first, second] = curve.halves();
        addCurve(first, halvings + 1);
        addCurve(second, halvings + 1);
    }

    const DeviceBox square{-REACH, -REACH, REACH, REACH};
    const DeviceBox nearTargets;
    PathData data;
    std::vector<double> bends;
};

}  // namespace

StrokeWithinReach::StrokeWithinReach(cairo_t* cr, Afterwards afterwards) : cr(cr), kept(cr) {
    const double reach = lineReach(cr);
    // Most paths are told drawn right without leaving user space, where
    // their extents are known to a few pixels.
    const std::optional<DeviceBox> extents = pathExtentsOnDevice(cr);
    if (extents && DeviceBox{-REACH, -REACH, REACH, REACH}.holds(extents->grownBy(reach))) {
        return;
    }
    bool drawnRight = false;
    inDeviceSpace(cr, [cr, reach, &drawnRight] {
        const DeviceBox stroke = DeviceBox::ofPath(cr).grownBy(reach);
        const DeviceBox clearOfEnds = DeviceBox{-DEVICE_END, -DEVICE_END, DEVICE_END, DEVICE_END}.grownBy(-1);
        drawnRight = clearOfEnds.holds(stroke) && stroke.right - stroke.left < LONGEST_SPAN &&
                     stroke.bottom - stroke.top < LONGEST_SPAN;
    });
    if (drawnRight) {
        return;
    }
    if (!(reach < WIDEST_REACH)) {
        cairo_save(cr);
        cairo_set_line_width(cr, cairo_get_line_width(cr) * WIDEST_REACH / reach);
        narrowed = true;
    }
    inDeviceSpace(cr, [this, cr, afterwards] {
        cairo_path_t* path = cairo_copy_path(cr);
        if (path->status == CAIRO_STATUS_SUCCESS) {
            // Targets lie well within half the reach of the origin.
            PathWithinReach withinReach(DeviceBox{-REACH, -REACH, REACH, REACH}.grownBy(-REACH / 2));
            walkPath(path, withinReach);
            cairo_path_t moved = withinReach.path();
            cairo_new_path(cr);
            cairo_append_path(cr, &moved);
        }
        kept.keep(path, afterwards);
    });
}

StrokeWithinReach::~StrokeWithinReach() {
    if (narrowed) {
        cairo_restore(cr);
    }
}

}  // namespace harlix::graphics
