#pragma once

#include <cairo.h>

#include "windowing-system/graphics/cairo/PathKeptAside.h"

namespace harlix::graphics {

// cairo pins a point beyond its device space to the nearest end of it, x or
// y = ±(2^23 - 2) pixels, and its strokes go wrong far out in that space: a
// stroke whose outline spans 2^23 pixels or more along x or y draws wrong
// pixels in the target, as fills do (see AreaWithinReach), and one with a
// vertex pinned to the left end takes its rasteriser a second and more.
//
// While a StrokeWithinReach lives, a path whose stroke would reach within a
// pixel of an end or span that far is laid into the square REACH pixels
// either way of the origin: every point of it beyond the square is moved onto
// the nearest point of the square's edge. A line that crosses the edge bends
// there; a curve that crosses it is halved while its pieces come near the
// targets, and a piece that does not has its control points moved. Each
// subpath stays whole, and every vertex and end that moved lies on the edge,
// with its lines running along the edge or into the square: its caps and
// joins point away from the targets, and its lines reach them only if they
// reach WIDEST_REACH, a quarter of the square. So the stroke draws what it
// drew within the targets; a dashed stroke's dashes follow the path as it now
// runs, and differ after each stretch that lay beyond the square. A line that
// reaches further is narrowed to reach that far: cairo drew it wrongly, for
// its outline spanned 2^23 pixels or more, and it is drawn as the line the
// square holds. Any other path is left alone and costs no copy, and a stroke
// that keeps its path gets it back as it was.
class StrokeWithinReach {
public:
    // About half the square fills are cut to: the outline's reach stays
    // within the other half.
    static constexpr double REACH = 2097152;
    // Where cairo pins points beyond its device space.
    static constexpr double DEVICE_END = 8388606;
    // The longest span along x or y that cairo draws right.
    static constexpr double LONGEST_SPAN = 8388607;

    static constexpr double WIDEST_REACH = REACH / 4;

    StrokeWithinReach(cairo_t* cr, Afterwards afterwards);
    ~StrokeWithinReach();
    StrokeWithinReach(const StrokeWithinReach&) = delete;
    StrokeWithinReach& operator=(const StrokeWithinReach&) = delete;

private:
    cairo_t* const cr;
    PathKeptAside kept;
    bool narrowed = false;
};

}  // namespace harlix::graphics
