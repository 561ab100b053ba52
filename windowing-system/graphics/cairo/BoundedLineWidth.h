#pragma once

#include <cairo.h>

namespace harlix::graphics {

// While a BoundedLineWidth lives, a line wider than WIDEST_LINE_PIXELS in
// device space, in every direction, is made that wide: cairo's stroker spends
// time on the outline of a line in proportion to its width, a tenth of a
// second a stroke for one 2^33 pixels wide, though a line each half of which
// is as wide as cairo's whole device space (2^24 pixels across) already
// reaches every pixel of it from any point of the path (but at the joins of
// very sharp turns, which shrink with the line). The context's width comes
// back when it goes.
class BoundedLineWidth {
public:
    // Twice cairo's device space across: half the line reaches across all
    // of it from any point of the path.
    static constexpr double WIDEST_LINE_PIXELS = 33554432;

    explicit BoundedLineWidth(cairo_t* cr);
    ~BoundedLineWidth();
    BoundedLineWidth(const BoundedLineWidth&) = delete;
    BoundedLineWidth& operator=(const BoundedLineWidth&) = delete;

private:
    cairo_t* const cr;
    bool narrowed = false;
};

}  // namespace harlix::graphics
