#pragma once

#include <cairo.h>

namespace harlix::graphics {

// cairo keeps device coordinates in 24.8 fixed point and moves points that
// lie further out onto the ends of that range; its rasteriser then takes
// seconds over an edge that reaches within a few pixels of the left end
// (x = -2^23) across the rows it fills (a triangle with a corner at
// x = -1e7: ten seconds). Before the path is filled or clipped to, its
// points that lie left of LEFTMOST_X in device space are moved onto it:
// millions of pixels from any target, the move shows nowhere.
constexpr double LEFTMOST_X = -8388608 + 256;

void keepPathClearOfLeftEnd(cairo_t* cr);

}  // namespace harlix::graphics
