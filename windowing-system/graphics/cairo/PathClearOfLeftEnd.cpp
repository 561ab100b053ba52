#include "windowing-system/graphics/cairo/PathClearOfLeftEnd.h"

#include <algorithm>

#include "windowing-system/graphics/cairo/DeviceBox.h"

namespace harlix::graphics {

void keepPathClearOfLeftEnd(cairo_t* cr) {
    // cairo keeps the path's extents: the usual path costs no copy.
    if (!(deviceBoxOf(cr, cairo_path_extents).left < LEFTMOST_X)) {
        return;
    }
    cairo_path_t* path = cairo_copy_path(cr);
    if (path->status == CAIRO_STATUS_SUCCESS) {
        for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
            for (int point = 1; point < path->data[i].header.length; ++point) {
                double& x = path->data[i + point].point.x;
                double& y = path->data[i + point].point.y;
                cairo_user_to_device(cr, &x, &y);
                x = std::max(x, LEFTMOST_X);
                cairo_device_to_user(cr, &x, &y);
            }
        }
        cairo_new_path(cr);
        cairo_append_path(cr, path);
    }
    cairo_path_destroy(path);
}

}  // namespace harlix::graphics
