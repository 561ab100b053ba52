#include "windowing-system/graphics/cairo/DeviceSpace.h"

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

}  // namespace

std::optional<DeviceBox> pathExtentsOnDevice(cairo_t* cr) {
    return onDevice(cr, DeviceBox::ofPath(cr));
}

std::optional<DeviceBox> clipExtentsOnDevice(cairo_t* cr) {
    return onDevice(cr, DeviceBox::ofClip(cr));
}

}  // namespace harlix::graphics
