#include "windowing-system/graphics/cairo/DrawableTransform.h"

#include <cmath>
#include <initializer_list>

namespace harlix::graphics {

namespace {

// No drawing stretches a unit, or shrinks one, by more than the span of
// cairo's whole device space: its coordinates are 24.8 fixed point, up to
// 2^23 pixels either way.
constexpr double LARGEST_STRETCH = 8388608;

bool isFinite(const cairo_matrix_t& m) {
    for (double factor : {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}) {
        if (!std::isfinite(factor)) {
            return false;
        }
    }
    return true;
}

bool isSane(const cairo_matrix_t& m) {
    if (!isFinite(m)) {
        return false;
    }
    for (double factor : {m.xx, m.yx, m.xy, m.yy}) {
        if (std::fabs(factor) > LARGEST_STRETCH) {
            return false;
        }
    }
    return true;
}

// Whether the transform is drawable, with cairo's inverse of it.
bool isDrawable(cairo_t* cr, cairo_matrix_t& inverse) {
    cairo_matrix_t transform;
    cairo_get_matrix(cr, &transform);
    inverse = deviceToUser(cr);
    return isSane(transform) && isSane(inverse);
}

}  // namespace

cairo_matrix_t deviceToUser(cairo_t* cr) {
    double xx = 1;
    double yx = 0;
    cairo_device_to_user_distance(cr, &xx, &yx);
    double xy = 0;
    double yy = 1;
    cairo_device_to_user_distance(cr, &xy, &yy);
    double x0 = 0;
    double y0 = 0;
    cairo_device_to_user(cr, &x0, &y0);
    cairo_matrix_t inverse;
    cairo_matrix_init(&inverse, xx, yx, xy, yy, x0, y0);
    return inverse;
}

bool isTransformDrawable(cairo_t* cr) {
    cairo_matrix_t inverse;
    return isDrawable(cr, inverse);
}

bool isPatternDrawable(cairo_t* cr, cairo_pattern_t* pattern) {
    cairo_matrix_t inverse;
    // A pattern in its error state would put the context into its own.
    if (cairo_pattern_status(pattern) != CAIRO_STATUS_SUCCESS || !isDrawable(cr, inverse)) {
        return false;
    }
    // What cairo inverts when it works out where the pattern lands.
    cairo_matrix_t userToPattern;
    cairo_pattern_get_matrix(pattern, &userToPattern);
    cairo_matrix_t deviceToPattern;
    cairo_matrix_multiply(&deviceToPattern, &inverse, &userToPattern);
    return cairo_matrix_invert(&deviceToPattern) == CAIRO_STATUS_SUCCESS && isFinite(deviceToPattern);
}

}  // namespace harlix::graphics
