#pragma once

#include <cairo.h>
#include <jni.h>

#include "windowing-system/graphics/cairo/CairoJniAddresses.h"

namespace harlix::testing {

// Cairo objects for the binding's natives to work on, as Java would hold
// them: a 16 x 16 image, a context on it, cairo's toy font face, default font
// options, and that face at 12 units with those options.
class LiveCairoObjects {
public:
    LiveCairoObjects()
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16)),
          cr(cairo_create(surface)),
          face(cairo_toy_font_face_create("", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL)),
          options(cairo_font_options_create()),
          font(scaledFont(face, options)) {}
    ~LiveCairoObjects() {
        cairo_scaled_font_destroy(font);
        cairo_font_options_destroy(options);
        cairo_font_face_destroy(face);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    LiveCairoObjects(const LiveCairoObjects&) = delete;
    LiveCairoObjects& operator=(const LiveCairoObjects&) = delete;

    cairo_t* cairoContext() const { return cr; }
    jlong context() const { return graphics::addressOf(cr); }
    jlong fontFace() const { return graphics::addressOf(face); }
    jlong fontOptions() const { return graphics::addressOf(options); }
    jlong scaledFont() const { return graphics::addressOf(font); }

private:
    static cairo_scaled_font_t* scaledFont(cairo_font_face_t* face, const cairo_font_options_t* options) {
        cairo_matrix_t size;
        cairo_matrix_init_scale(&size, 12, 12);
        cairo_matrix_t identity;
        cairo_matrix_init_identity(&identity);
        return cairo_scaled_font_create(face, &size, &identity, options);
    }

    cairo_surface_t* const surface;
    cairo_t* const cr;
    cairo_font_face_t* const face;
    cairo_font_options_t* const options;
    cairo_scaled_font_t* const font;
};

}  // namespace harlix::testing
