#pragma once

#include <cairo.h>

namespace harlix::graphics {

// Runs `work` with user space made device space. cairo keeps the path in
// device space, so there it is read and written back exactly, where a trip
// through user space far from the origin rounds its points to the spacing
// of doubles out there (512 pixels at 4e18) and can carry them past the end
// of cairo's fixed-point range. The transform comes back as cairo holds it,
// and the path does not change with it.
template <typename Work>
void inDeviceSpace(cairo_t* cr, Work work) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    work();
    cairo_restore(cr);
}

}  // namespace harlix::graphics
