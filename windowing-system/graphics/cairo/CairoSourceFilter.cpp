#include "windowing-system/graphics/cairo/CairoSourceFilter.h"

namespace harlix::graphics {

void setSourceFilter(cairo_t* cr, cairo_filter_t filter) {
    if (cairo_status(cr) == CAIRO_STATUS_SUCCESS) {
        cairo_pattern_set_filter(cairo_get_source(cr), filter);
    }
}

}  // namespace harlix::graphics
