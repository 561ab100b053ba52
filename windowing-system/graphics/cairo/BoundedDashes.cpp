#include "windowing-system/graphics/cairo/BoundedDashes.h"

#include <cmath>
#include <numeric>
#include <vector>

#include "windowing-system/graphics/cairo/DeviceBox.h"
#include "windowing-system/graphics/core/NativeRenderCommandGraphicsOutput.h"

namespace harlix::graphics {

namespace {

// The length of the current path in user space, curves flattened as cairo
// flattens them to stroke them.
double pathLength(cairo_t* cr) {
    cairo_path_t* path = cairo_copy_path_flat(cr);
    double length = 0;
    double x = 0;
    double y = 0;
    double startX = 0;
    double startY = 0;
    for (int i = 0; path->status == CAIRO_STATUS_SUCCESS && i < path->num_data;
         i += path->data[i].header.length) {
        const cairo_path_data_t* element = &path->data[i];
        switch (element->header.type) {
            case CAIRO_PATH_MOVE_TO:
                x = startX = element[1].point.x;
                y = startY = element[1].point.y;
                break;
            case CAIRO_PATH_LINE_TO:
                length += std::hypot(element[1].point.x - x, element[1].point.y - y);
                x = element[1].point.x;
                y = element[1].point.y;
                break;
            case CAIRO_PATH_CLOSE_PATH:
                length += std::hypot(startX - x, startY - y);
                x = startX;
                y = startY;
                break;
            case CAIRO_PATH_CURVE_TO:
                break;
        }
    }
    cairo_path_destroy(path);
    return length;
}

// The pixels of the clip's extents in device space: those the stroke may show.
double shownPixels(cairo_t* cr) {
    const DeviceBox shown = deviceBoxOf(cr, cairo_clip_extents);
    return (shown.right - shown.left) * (shown.bottom - shown.top);
}

}  // namespace

BoundedDashes::BoundedDashes(cairo_t* cr) : cr(cr) {
    const int count = cairo_get_dash_count(cr);
    if (count <= 0) {
        return;
    }
    std::vector<double> dashes(static_cast<size_t>(count));
    double offset = 0;
    cairo_get_dash(cr, dashes.data(), &offset);
    // cairo repeats an odd list once more to make its period.
    const double period = std::accumulate(dashes.begin(), dashes.end(), 0.0) * (count % 2 == 1 ? 2 : 1);
    const double factor =
            NativeRenderCommandGraphicsOutput::dashLengthening(pathLength(cr), period, shownPixels(cr));
    if (factor == 1) {
        return;
    }
    for (double& dash : dashes) {
        dash *= factor;
    }
    cairo_save(cr);
    cairo_set_dash(cr, dashes.data(), count, offset * factor);
    lengthened = true;
}

BoundedDashes::~BoundedDashes() {
    if (lengthened) {
        cairo_restore(cr);
    }
}

}  // namespace harlix::graphics
