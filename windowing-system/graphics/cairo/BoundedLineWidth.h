#pragma once

#include <cairo.h>

namespace harlix::graphics {

// While a BoundedLineWidth lives, the context strokes with the width given,
// narrowed where it is wider than a line needs to be to reach every pixel of
// the target it reaches: twice the farthest a corner of the clip lies from
// the nearest point of a line of the path (from its farthest where dashes
// end in caps along it), and MARGIN_PIXELS more either side, in device
// space, in every direction. Where one line alone covers all of the clip,
// and its dashes with it, the width at which it does so is enough, whatever
// the rest of the path. cairo's stroker spends time on the outline of a
// line in proportion to its width: a tenth of a second a stroke for one 2^33
// pixels wide, milliseconds a dashed stroke for one 2^25 wide under a turn,
// for one from the target to millions of pixels away as wide as it is long,
// and for dashes with round caps half a million pixels across. Narrowed, the
// line covers the same pixels of the target: a pixel its side covered lies
// no farther from that line, and one its caps, round joins or miters
// covered lies beyond the end of a line, no farther from its end; and a
// clip covered whole stays covered whole. Where a slanted end crosses the
// target, cairo's rounding of the outline's corners can give a pixel a few
// levels more or less; and the bevel of a very sharp turn, which shrinks
// with the line, can leave pixels near the turn that the wider one covered.
// The context's width comes back when it goes.
class BoundedLineWidth {
public:
    // A pixel for the edge of antialiasing, and some to spare for cairo's
    // rounding of the outline.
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
