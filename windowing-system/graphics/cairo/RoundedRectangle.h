#pragma once

#include <cairo.h>

namespace harlix::graphics {

// Corner bits of a rounded rectangle.
enum RoundedCorner : int {
    ROUNDED_TOP_LEFT = 1,
    ROUNDED_TOP_RIGHT = 2,
    ROUNDED_BOTTOM_LEFT = 4,
    ROUNDED_BOTTOM_RIGHT = 8,
};

// Adds a closed rectangle whose corners in the mask are quarter curves of the
// radius (at most half the shorter side), clockwise from the top-left corner.
void appendRoundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius,
                            int corners);

}  // namespace harlix::graphics
