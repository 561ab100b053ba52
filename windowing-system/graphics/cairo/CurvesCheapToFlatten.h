#pragma once

#include <cairo.h>

namespace harlix::graphics {

// cairo flattens each curve it fills, clips to or strokes into lines no
// further than the tolerance from it, halving the curve until the halves are
// that flat: about the square root of its bulge over the tolerance lines,
// 2^16 for one that bulges 2^24 pixels at the finest tolerance. It draws a
// curve that it sees pass by the target as one line, but a curve that crosses
// the target somewhere is flattened from end to end, and a path of thousands
// of those takes seconds.
//
// Before the path is drawn, each curve that would take more than CHEAP_LINES
// lines and reaches near the target is halved here as cairo would halve it,
// and its halves again, until every piece is that cheap, lies within the
// target or passes by it: cairo then flattens only the pieces that can show.
// The pieces join without a corner, so what is drawn is what the curve draws.
constexpr double CHEAP_LINES = 64;

enum class Drawing {
    // Filling or clipping: what is drawn lies within the path.
    Area,
    // Stroking: what is drawn reaches beyond the path as far as cairo allows
    // for the line width, caps and joins.
    Stroke,
};

void keepCurvesCheapToFlatten(cairo_t* cr, Drawing drawing);

}  // namespace harlix::graphics
