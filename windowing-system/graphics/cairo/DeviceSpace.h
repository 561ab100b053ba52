#pragma once

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "windowing-system/graphics/cairo/CubicCurve.h"
#include "windowing-system/graphics/core/TargetSize.h"

namespace harlix::graphics {

// Runs `work` with user space made device space. cairo keeps the path in
// device space, so there it is read and written back exactly, where a trip
// through user space far from the origin rounds its points to the spacing
// of doubles out there (512 pixels at 4e18). cairo pins each point it is
// given to within its device space less the line width, so the width is 0
// meanwhile: a path written back keeps every point cairo kept. The transform
// and the width come back as cairo held them, and the path does not change
// with them.
template <typename Work>
void inDeviceSpace(cairo_t* cr, Work work) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, 0);
    work();
    cairo_restore(cr);
}

// A box in device space.
struct DeviceBox {
    double left;
    double top;
    double right;
    double bottom;

    static DeviceBox around(std::initializer_list<CurvePoint> points) {
        DeviceBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (CurvePoint p : points) {
            box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                   std::max(box.bottom, p.y)};
        }
        return box;
    }
    // The extents of the clip and of the path, read in device space.
    static DeviceBox ofClip(cairo_t* cr) {
        DeviceBox box{};
        cairo_clip_extents(cr, &box.left, &box.top, &box.right, &box.bottom);
        return box;
    }
    static DeviceBox ofPath(cairo_t* cr) {
        DeviceBox box{};
        cairo_path_extents(cr, &box.left, &box.top, &box.right, &box.bottom);
        return box;
    }

    DeviceBox grownBy(double distance) const {
        return {left - distance, top - distance, right + distance, bottom + distance};
    }
    bool meets(const DeviceBox& other) const {
        return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
    }
    bool holds(const DeviceBox& other) const {
        return left <= other.left && other.right <= right && top <= other.top && other.bottom <= bottom;
    }
    double diagonal() const { return std::hypot(right - left, bottom - top); }
};

// The extents of the path or of the clip in device space, worked out from
// those cairo gives in user space without leaving it: the box round the
// images of their corners, which holds the extents cairo keeps in device
// space. Only where doubles place each corner within a few pixels (extents
// and translation within 2^31, factors within 2^23); none elsewhere, and the
// caller reads the extents in device space.
std::optional<DeviceBox> pathExtentsOnDevice(cairo_t* cr);
std::optional<DeviceBox> clipExtentsOnDevice(cairo_t* cr);

// How far the transform stretches the direction it stretches least, and the
// one it stretches most: the singular values of its linear part.
double smallestStretch(cairo_t* cr);
double largestStretch(cairo_t* cr);

// The size of the target, which a drawing may cover whatever the clip.
TargetSize targetSize(cairo_t* cr);

// How far in device pixels a stroke in the context's style reaches beyond its
// path: its lines and caps alone, and with its joins as far as cairo reckons
// miter joins may reach.
double lineReach(cairo_t* cr);
double strokeReach(cairo_t* cr);

}  // namespace harlix::graphics
