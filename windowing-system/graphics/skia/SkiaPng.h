#pragma once

#include <skia/core/SkSurface.h>

namespace harlix::graphics {

// Writes the surface's pixels to a PNG file. False, with the error logged and
// no file left behind, when the file cannot be written.
bool saveSkiaSurfaceToPng(SkSurface& surface, const char* path);

}  // namespace harlix::graphics
