#include "windowing-system/graphics/cairo/DeviceBox.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace harlix::graphics {

DeviceBox deviceBoxOf(cairo_t* cr, void (*extents)(cairo_t*, double*, double*, double*, double*)) {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    extents(cr, &left, &top, &right, &bottom);
    DeviceBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (double x : {left, right}) {
        for (double y : {top, bottom}) {
            double deviceX = x;
            double deviceY = y;
            cairo_user_to_device(cr, &deviceX, &deviceY);
            box.left = std::min(box.left, deviceX);
            box.top = std::min(box.top, deviceY);
            box.right = std::max(box.right, deviceX);
            box.bottom = std::max(box.bottom, deviceY);
        }
    }
    return box;
}

}  // namespace harlix::graphics
