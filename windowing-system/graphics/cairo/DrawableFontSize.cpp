#include "windowing-system/graphics/cairo/DrawableFontSize.h"

#include <cmath>

namespace harlix::graphics {

namespace {

// Just under FreeType's largest size in pixels, so that its rounding cannot
// reach it.
constexpr double LARGEST_FONT_PIXELS = 65535;

}  // namespace

bool isFontSizeDrawable(cairo_t* cr) {
    cairo_matrix_t font;
    cairo_matrix_t transform;
    cairo_matrix_t device;
    cairo_get_font_matrix(cr, &font);
    cairo_get_matrix(cr, &transform);
    cairo_matrix_multiply(&device, &font, &transform);
    // The lengths of the font's unit vectors in device space bound both scale
    // factors that the font is made at.
    return std::hypot(device.xx, device.yx) < LARGEST_FONT_PIXELS &&
           std::hypot(device.xy, device.yy) < LARGEST_FONT_PIXELS;
}

}  // namespace harlix::graphics
