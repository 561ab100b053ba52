#include "windowing-system/graphics/cairo/DeviceSpace.h"

#include <limits>
#include <numbers>

namespace harlix::graphics {

namespace {

constexpr double MODERATE_COORDINATE = 2147483648.0;
constexpr double MODERATE_FACTOR = 8388608.0;

std::optional<DeviceBox> onDevice(cairo_t* cr, const DeviceBox& user) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    for (double coordinate : {user.left, user.top, user.right, user.bottom, m.x0, m.y0}) {
        if (!(std::fabs(coordinate) <= MODERATE_COORDINATE)) {
            return std::nullopt;
        }
    }
    for (double factor : {m.xx, m.yx, m.xy, m.yy}) {
        if (!(std::fabs(factor) <= MODERATE_FACTOR)) {
            return std::nullopt;
        }
    }
    CurvePoint corners[] = {{user.left, user.top},
                            {user.right, user.top},
                            {user.left, user.bottom},
                            {user.right, user.bottom}};
    for (CurvePoint& corner : corners) {
        cairo_user_to_device(cr, &corner.x, &corner.y);
    }
    return DeviceBox::around({corners[0], corners[1], corners[2], corners[3]});
}

// The singular values of the transform's linear part.
struct Stretches {
    double smallest;
    double largest;
};

Stretches stretchesOf(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double squares = m.xx * m.xx + m.xy * m.xy + m.yx * m.yx + m.yy * m.yy;
    const double determinant = std::fabs(m.xx * m.yy - m.xy * m.yx);
    const double largest = std::sqrt(
            (squares + std::sqrt(std::max(0.0, squares * squares - 4 * determinant * determinant))) / 2);
    return {largest > 0 ? determinant / largest : 0, largest};
}

}  // namespace

std::optional<DeviceBox> pathExtentsOnDevice(cairo_t* cr) {
    return onDevice(cr, DeviceBox::ofPath(cr));
}

std::optional<DeviceBox> clipExtentsOnDevice(cairo_t* cr) {
    return onDevice(cr, DeviceBox::ofClip(cr));
}

double smallestStretch(cairo_t* cr) {
    return stretchesOf(cr).smallest;
}

double largestStretch(cairo_t* cr) {
    return stretchesOf(cr).largest;
}

TargetSize targetSize(cairo_t* cr) {
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) {
        constexpr double UNTOLD = std::numeric_limits<double>::infinity();
        return {UNTOLD, UNTOLD};
    }
    return {static_cast<double>(cairo_image_surface_get_width(target)),
            static_cast<double>(cairo_image_surface_get_height(target))};
}

double lineReach(cairo_t* cr) {
    const double reach = cairo_get_line_cap(cr) == CAIRO_LINE_CAP_SQUARE ? std::numbers::sqrt2 / 2 : 0.5;
    return reach * cairo_get_line_width(cr) * largestStretch(cr);
}

double strokeReach(cairo_t* cr) {
    if (cairo_get_line_join(cr) != CAIRO_LINE_JOIN_MITER) {
        return lineReach(cr);
    }
    const double miterReach = std::numbers::sqrt2 * cairo_get_miter_limit(cr);
    return std::max(lineReach(cr), miterReach * cairo_get_line_width(cr) * largestStretch(cr));
}

}  // namespace harlix::graphics
