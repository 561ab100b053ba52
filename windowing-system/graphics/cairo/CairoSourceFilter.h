#pragma once

#include <cairo.h>

namespace harlix::graphics {

// Sets the filter of the context's current source. A context in its error
// state is left alone: cairo would hand back a new pattern that nobody owns.
void setSourceFilter(cairo_t* cr, cairo_filter_t filter);

}  // namespace harlix::graphics
