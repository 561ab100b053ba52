#include "windowing-system/graphics/cairo/DirectPixelTarget.h"

namespace harlix::graphics {

DirectPixelTarget::DirectPixelTarget(cairo_t* cr) : surface(cairo_get_target(cr)) {
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        return;
    }
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
        return;
    }
    cairo_surface_flush(surface);
    data = cairo_image_surface_get_data(surface);
    if (data == nullptr) {
        return;
    }
    width = cairo_image_surface_get_width(surface);
    height = cairo_image_surface_get_height(surface);
    stride = cairo_image_surface_get_stride(surface);
}

}  // namespace harlix::graphics
