#pragma once

#include <cairo.h>

namespace harlix::graphics {

// While a BoundedDashes lives, the context's dashes are lengthened as
// NativeRenderCommandGraphicsOutput::dashLengthening says for the current
// path: cairo walks a dashed stroke one dash at a time along the path, seen
// or not, and makes a piece of polygon of every dash it draws. The context's
// dashes come back when it goes.
class BoundedDashes {
public:
    explicit BoundedDashes(cairo_t* cr);
    ~BoundedDashes();
    BoundedDashes(const BoundedDashes&) = delete;
    BoundedDashes& operator=(const BoundedDashes&) = delete;

private:
    cairo_t* const cr;
    bool lengthened = false;
};

}  // namespace harlix::graphics
