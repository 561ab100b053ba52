#pragma once

#include <cairo.h>

namespace harlix::graphics {

// cairo walks a dashed stroke one dash at a time along the path, seen or not,
// and makes a piece of polygon of every dash it draws: dashes far finer than
// the path is long (a line across the target under a transform that shrinks
// it a million times along the line) cost it minutes and gigabytes. While a
// BoundedDashes lives, the context's dashes are lengthened, in proportion and
// with their offset, until at most MAX_DASH_PERIODS of their periods run
// along the current path, as stripes too fine to tell apart are widened; the
// context's dashes come back when it goes.
class BoundedDashes {
public:
    // As many as stripes: under a tenth of a second of cairo's work.
    static constexpr double MAX_DASH_PERIODS = 65536;

    explicit BoundedDashes(cairo_t* cr);
    ~BoundedDashes();
    BoundedDashes(const BoundedDashes&) = delete;
    BoundedDashes& operator=(const BoundedDashes&) = delete;

private:
    cairo_t* const cr;
    bool lengthened = false;
};

}  // namespace harlix::graphics
