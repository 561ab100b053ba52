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

// The device-space bounds of a user-space box's corners under the context's
// transform.
DeviceBox deviceBoxOf(cairo_t* cr, double left, double top, double right, double bottom);

}  // namespace harlix::graphics
