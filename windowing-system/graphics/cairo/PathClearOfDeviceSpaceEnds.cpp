#include "windowing-system/graphics/cairo/PathClearOfDeviceSpaceEnds.h"

#include <algorithm>

#include "windowing-system/graphics/cairo/DeviceSpace.h"

namespace harlix::graphics {

void keepPathClearOfDeviceSpaceEnds(cairo_t* cr) {
    inDeviceSpace(cr, [cr] {
        // The path's extents, which cairo keeps: the usual path costs no copy.
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;
        cairo_path_extents(cr, &left, &top, &right, &bottom);
        if (-DEVICE_SPACE_REACH <= std::min(left, top) && std::max(right, bottom) <= DEVICE_SPACE_REACH) {
            return;
        }
        cairo_path_t* path = cairo_copy_path(cr);
        if (path->status == CAIRO_STATUS_SUCCESS) {
            for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
                for (int point = 1; point < path->data[i].header.length; ++point) {
                    cairo_path_data_t& data = path->data[i + point];
                    data.point.x = std::clamp(data.point.x, -DEVICE_SPACE_REACH, DEVICE_SPACE_REACH);
                    data.point.y = std::clamp(data.point.y, -DEVICE_SPACE_REACH, DEVICE_SPACE_REACH);
                }
            }
            cairo_new_path(cr);
            cairo_append_path(cr, path);
        }
        cairo_path_destroy(path);
    });
}

}  // namespace harlix::graphics
