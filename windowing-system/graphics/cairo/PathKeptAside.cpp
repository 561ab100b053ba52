#include "windowing-system/graphics/cairo/PathKeptAside.h"

#include "windowing-system/graphics/cairo/DeviceSpace.h"

namespace harlix::graphics {

void PathKeptAside::keep(cairo_path_t* path, Afterwards afterwards) {
    if (afterwards == Afterwards::PathKept && path->status == CAIRO_STATUS_SUCCESS) {
        kept = path;
    } else {
        cairo_path_destroy(path);
    }
}

PathKeptAside::~PathKeptAside() {
    if (kept != nullptr) {
        inDeviceSpace(cr, [this] {
            cairo_new_path(cr);
            cairo_append_path(cr, kept);
        });
        cairo_path_destroy(kept);
    }
}

}  // namespace harlix::graphics
