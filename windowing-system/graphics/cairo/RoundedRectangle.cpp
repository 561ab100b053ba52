#include "windowing-system/graphics/cairo/RoundedRectangle.h"

#include <algorithm>

namespace harlix::graphics {
namespace {

// Both control points of a corner's curve lie this far, in radii, from the
// corner point along its two edges.
constexpr double CONTROL_DISTANCE = 0.293;

}  // namespace

void appendRoundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius,
                            int corners) {
    if (radius == 0 || corners == 0) {
        cairo_rectangle(cr, x, y, width, height);
        return;
    }
    const double r = radius > width / 2 || radius > height / 2 ? std::min(width / 2, height / 2) : radius;
    const double k = CONTROL_DISTANCE * r;
    const double right = x + width;
    const double bottom = y + height;
    auto rounded = [corners](RoundedCorner corner) { return (corners & corner) != 0; };

    if (rounded(ROUNDED_TOP_LEFT)) {
        cairo_move_to(cr, x + r, y);
    } else {
        cairo_move_to(cr, x, y);
    }
    if (rounded(ROUNDED_TOP_RIGHT)) {
        cairo_line_to(cr, right - r, y);
        cairo_curve_to(cr, right - k, y, right, y + k, right, y + r);
    } else {
        cairo_line_to(cr, right, y);
    }
    if (rounded(ROUNDED_BOTTOM_RIGHT)) {
        cairo_line_to(cr, right, bottom - r);
        cairo_curve_to(cr, right, bottom - k, right - k, bottom, right - r, bottom);
    } else {
        cairo_line_to(cr, right, bottom);
    }
    if (rounded(ROUNDED_BOTTOM_LEFT)) {
        cairo_line_to(cr, x + r, bottom);
        cairo_curve_to(cr, x + k, bottom, x, bottom - k, x, bottom - r);
    } else {
        cairo_line_to(cr, x, bottom);
    }
    if (rounded(ROUNDED_TOP_LEFT)) {
        cairo_line_to(cr, x, y + r);
        cairo_curve_to(cr, x, y + k, x + k, y, x + r, y);
    } else {
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

}  // namespace harlix::graphics
