#include "windowing-system/graphics/cairo/BoundedDashes.h"

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "windowing-system/graphics/core/NativeRenderCommandGraphicsOutput.h"

namespace harlix::graphics {

namespace {

struct PathLength {
    double user = 0;
    double device = 0;
};

// The length of the current path in user space and in device space, curves
// flattened as cairo flattens them to stroke them.
PathLength pathLength(cairo_t* cr) {
    cairo_path_t* path = cairo_copy_path_flat(cr);
    PathLength length;
    double x = 0;
    double y = 0;
    double startX = 0;
    double startY = 0;
    const auto lineTo = [&](double toX, double toY) {
        double dx = toX - x;
        double dy = toY - y;
        length.user += std::hypot(dx, dy);
        cairo_user_to_device_distance(cr, &dx, &dy);
        length.device += std::hypot(dx, dy);
        x = toX;
        y = toY;
    };
    for (int i = 0; path->status == CAIRO_STATUS_SUCCESS && i < path->num_data;
         i += path->data[i].header.length) {
        const cairo_path_data_t* element = &path->data[i];
        switch (element->header.type) {
            case CAIRO_PATH_MOVE_TO:
                x = startX = element[1].point.x;
                y = startY = element[1].point.y;
                break;
            case CAIRO_PATH_LINE_TO:
                lineTo(element[1].point.x, element[1].point.y);
                break;
            case CAIRO_PATH_CLOSE_PATH:
                lineTo(startX, startY);
                break;
            case CAIRO_PATH_CURVE_TO:
                break;
        }
    }
    cairo_path_destroy(path);
    return length;
}

// The pixels of the target, which a stroke may show whatever the clip, so
// that a frame drawn whole and one drawn clipped in parts have one dash
// pattern; infinite for a target without pixels of its own.
double targetPixels(cairo_t* cr) {
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) {
        return std::numeric_limits<double>::infinity();
    }
    return static_cast<double>(cairo_image_surface_get_width(target)) *
           cairo_image_surface_get_height(target);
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
    const PathLength length = pathLength(cr);
    const double factor = NativeRenderCommandGraphicsOutput::dashLengthening(length.user, period,
                                                                             length.device, targetPixels(cr));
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
