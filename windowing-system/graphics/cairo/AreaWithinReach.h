#pragma once

#include <cairo.h>

#include <vector>

#include "windowing-system/graphics/cairo/PathKeptAside.h"

namespace harlix::graphics {

// cairo keeps device coordinates in 24.8 fixed point, within 2^23 pixels of
// the origin, and fails on areas that reach far out in that range. Its
// rasteriser takes seconds over an edge within a few pixels of the left end
// across the rows it fills (a triangle with a corner at x = -1e7: ten
// seconds). Its clipper, and its fills under a clip, work out where edges
// cross from products of their spans in 64 bits, which overflow once a span
// reaches 2^23 pixels: a clip with a corner on the right end, with edges
// fourteen million pixels long, or a fill from corner to corner of a square
// 2^23 pixels across under a clip, ended the process.
//
// While an AreaWithinReach lives, the current path is cut to REACH pixels
// either way of the origin along x and y, as each of its subpaths, closed as
// a fill closes it, would be clipped to that square: every span within it
// stays below 2^23 pixels. Within the square, the area the path encloses,
// with the winding of every point, stays as it was; the targets lie well
// within it, and what lay further out covers none of their pixels. A path
// within the square is left alone and costs no copy. Curves within it stay
// curves; those beyond it become straight lines, and those across its edges
// are halved until their pieces lie within it, beyond it, or are too small to
// reach a target from where they lie.
class AreaWithinReach {
public:
    // A span across the square, 2^23 - 2 pixels, stays below 2^23.
    static constexpr double REACH = 4194303;

    // The last path that was cut and what it was cut to, in device space: a
    // stream may fill the same long path again and again, and it is cut once.
    struct LastCut {
        std::vector<cairo_path_data_t> path;
        std::vector<cairo_path_data_t> cut;
    };

    // A fill that keeps the path gets it back as it was.
    AreaWithinReach(cairo_t* cr, Afterwards afterwards, LastCut& lastCut);

private:
    PathKeptAside kept;
};

}  // namespace harlix::graphics
