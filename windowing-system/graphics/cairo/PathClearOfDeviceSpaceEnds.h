#pragma once

#include <cairo.h>

namespace harlix::graphics {

// cairo keeps device coordinates in 24.8 fixed point, from -2^23 to just
// under 2^23 pixels, and moves points that lie further out onto the ends of
// that range. Near the ends it fails: its rasteriser takes seconds over an
// edge that reaches within a few pixels of the left end across the rows it
// fills (a triangle with a corner at x = -1e7: ten seconds), and its clipper
// rounds a box reaching within a pixel of the right or the bottom end out
// past the range and dereferences a null pointer. Before the path is filled
// or clipped to, its points that lie further than DEVICE_SPACE_REACH from
// the origin along x or y in device space are moved onto that bound:
// millions of pixels from any target, the move shows nowhere.
constexpr double DEVICE_SPACE_REACH = 8388608 - 256;

void keepPathClearOfDeviceSpaceEnds(cairo_t* cr);

}  // namespace harlix::graphics
