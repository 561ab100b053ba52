#pragma once

#include <cairo.h>

#include <vector>

#include "windowing-system/graphics/core/DevicePath.h"
#include "windowing-system/graphics/core/ViewCut.h"

namespace harlix::graphics {

// cairo keeps the path in device space, in 24.8 fixed point: read there, it
// comes back exactly as cairo holds it, and written back there, unchanged
// points stay exactly where they were.

// The current path in device space.
DevicePath devicePathOf(cairo_t* cr);
// Replaces the current path by one in device space.
void setDevicePath(cairo_t* cr, const std::vector<CutElement>& path);
void setDevicePath(cairo_t* cr, const DevicePath& path);

// The clip's extents in device space: whole pixels, within the target.
DeviceBox deviceClipExtents(cairo_t* cr);

// The transform's linear part, and its inverse as cairo keeps it.
LinearMap userToDevice(cairo_t* cr);
LinearMap deviceToUserLinear(cairo_t* cr);

}  // namespace harlix::graphics
