#pragma once

#include <cairo.h>

namespace harlix::graphics {

// Whether the context's font, at its size and under its current transform,
// is small enough for FreeType to make glyphs of. FreeType refuses 65,536
// device pixels and more, and cairo then loses the scaled font it tried to
// make (each time); such text would draw nothing anyway, so it is not drawn.
bool isFontSizeDrawable(cairo_t* cr);

}  // namespace harlix::graphics
