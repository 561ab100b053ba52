#include "windowing-system/graphics/cairo/PathClearOfLeftEnd.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace harlix::graphics {

namespace {

// The leftmost device x of the corners of the path's extents, which cairo
// keeps: the usual path costs no copy.
double deviceLeftOfPath(cairo_t* cr) {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    cairo_path_extents(cr, &left, &top, &right, &bottom);
    double leftmost = INFINITY;
    for (double x : {left, right}) {
        for (double y : {top, bottom}) {
            double deviceX = x;
            double deviceY = y;
            cairo_user_to_device(cr, &deviceX, &deviceY);
            leftmost = std::min(leftmost, deviceX);
        }
    }
    return leftmost;
}

}  // namespace

void keepPathClearOfLeftEnd(cairo_t* cr) {
    if (!(deviceLeftOfPath(cr) < LEFTMOST_X)) {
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
