#pragma once

#include <cairo.h>

namespace harlix::graphics {

// While a BoundedLineWidth lives, the context strokes with the width given,
// narrowed where it is wider than a line needs to be to reach every pixel of
// the target from any point of the path: twice the farthest a pixel of the
// clip lies from a point of the path, and MARGIN_PIXELS more either side, in
// device space, in every direction. cairo's stroker spends time on the
// outline of a line in proportion to its width: a tenth of a second a stroke
// for one 2^33 pixels wide, and milliseconds a dashed stroke for one 2^25
// wide under a turn. Narrowed, the line covers the same pixels of the target:
// its sides, caps, round joins and miters all reach beyond them still; only
// the bevel of a very sharp turn, which shrinks with the line, can leave
// pixels near the turn that the wider one covered. The context's width comes
// back when it goes.
class BoundedLineWidth {
public:
    // A pixel for the edge of antialiasing, and a few for the extents read
    // from user space.
    static constexpr double MARGIN_PIXELS = 4;

    BoundedLineWidth(cairo_t* cr, double width);
    ~BoundedLineWidth();
    BoundedLineWidth(const BoundedLineWidth&) = delete;
    BoundedLineWidth& operator=(const BoundedLineWidth&) = delete;

private:
    cairo_t* const cr;
    bool changed = false;
};

}  // namespace harlix::graphics
