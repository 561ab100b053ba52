#pragma once

#include <cairo.h>

namespace harlix::graphics {

// A box in device space.
struct DeviceBox {
    double left;
    double top;
    double right;
    double bottom;
};

// The device-space bounds of the corners of the context's user-space
// extents: cairo_clip_extents or cairo_path_extents.
DeviceBox deviceBoxOf(cairo_t* cr, void (*extents)(cairo_t*, double*, double*, double*, double*));

}  // namespace harlix::graphics
