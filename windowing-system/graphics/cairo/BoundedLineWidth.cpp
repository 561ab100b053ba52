#include "windowing-system/graphics/cairo/BoundedLineWidth.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "windowing-system/graphics/cairo/DeviceSpace.h"

namespace harlix::graphics {

namespace {

// How much the transform stretches the direction it stretches least: its
// smallest singular value, the determinant over the largest.
double smallestStretch(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double squares = m.xx * m.xx + m.xy * m.xy + m.yx * m.yx + m.yy * m.yy;
    const double determinant = std::fabs(m.xx * m.yy - m.xy * m.yx);
    const double largest = std::sqrt(
            (squares + std::sqrt(std::max(0.0, squares * squares - 4 * determinant * determinant))) / 2);
    return largest > 0 ? determinant / largest : 0;
}

// The farthest a point of the clip lies from a point of the path, in device
// pixels: between the farthest corners of their extents.
double farthestFromThePath(cairo_t* cr) {
    std::optional<DeviceBox> path = pathExtentsOnDevice(cr);
    std::optional<DeviceBox> clip = clipExtentsOnDevice(cr);
    if (!path || !clip) {
        inDeviceSpace(cr, [cr, &path, &clip] {
            path = DeviceBox::ofPath(cr);
            clip = DeviceBox::ofClip(cr);
        });
    }
    return std::hypot(std::max(path->right - clip->left, clip->right - path->left),
                      std::max(path->bottom - clip->top, clip->bottom - path->top));
}

}  // namespace

BoundedLineWidth::BoundedLineWidth(cairo_t* cr, double width) : cr(cr) {
    // No line needs narrowing to less than twice the margin.
    const double stretch = smallestStretch(cr);
    const double strokeWidth =
            width * stretch > 2 * MARGIN_PIXELS
                    ? std::min(width, 2 * (farthestFromThePath(cr) + MARGIN_PIXELS) / stretch)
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
