#pragma once

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "windowing-system/graphics/core/DevicePath.h"

namespace harlix::graphics {

// A box in device space holding every point of the path the output builds,
// control points too, kept as it is built: whether a path lies within the
// box of what can show is told without asking cairo anything. A point that
// is no number, or beyond what doubles hold, makes the box hold nothing for
// sure, and the path is read from cairo.
class DevicePathBounds {
public:
    // An empty path.
    void reset() {
        box = {INFINITY, INFINITY, -INFINITY, -INFINITY};
        unknown = false;
    }

    // A point given in user space under the transform.
    void add(const cairo_matrix_t& m, double x, double y) {
        add({m.xx * x + m.xy * y + m.x0, m.yx * x + m.yy * y + m.y0});
    }
    // The four corners of a rectangle given in user space under the
    // transform: the device box of one corner and the sides' spans (a span
    // that is no number stays one).
    void addRectangle(const cairo_matrix_t& m, double x, double y, double width, double height) {
        const PathPoint corner{m.xx * x + m.xy * y + m.x0, m.yx * x + m.yy * y + m.y0};
        const PathPoint alongX{m.xx * width, m.yx * width};
        const PathPoint alongY{m.xy * height, m.yy * height};
        add({corner.x + std::min(alongX.x, 0.0) + std::min(alongY.x, 0.0),
             corner.y + std::min(alongX.y, 0.0) + std::min(alongY.y, 0.0)});
        add({corner.x + std::max(alongX.x, 0.0) + std::max(alongY.x, 0.0),
             corner.y + std::max(alongX.y, 0.0) + std::max(alongY.y, 0.0)});
    }
    void add(PathPoint p) {
        if (!(std::isfinite(p.x) && std::isfinite(p.y))) {
            unknown = true;
        }
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
               std::max(box.bottom, p.y)};
    }
    // Whether the point may be one of the path's.
    bool holds(PathPoint p) const { return unknown || box.grownBy(ROUNDING).holds(p); }

    // Whether every point lies within the box: true of an empty path.
    bool within(const DeviceBox& other) const {
        return !unknown && (box.left > box.right || other.holds(box.grownBy(ROUNDING)));
    }

private:
    // cairo keeps each point to the nearest 256th of a pixel.
    static constexpr double ROUNDING = 1.0 / 256;

    DeviceBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    bool unknown = false;
};

}  // namespace harlix::graphics
