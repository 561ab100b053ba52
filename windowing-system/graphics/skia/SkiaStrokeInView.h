#pragma once

#include <skia/core/SkCanvas.h>
#include <skia/core/SkPaint.h>
#include <skia/core/SkPath.h>

#include <optional>
#include <vector>

namespace harlix::graphics {

// A stroke on the Skia output: its path is cut to the box round what the
// canvas can show (ViewCut.h), in device space, where Skia would outline all
// of it to the precision floats hold far out and its dasher would walk every
// dash of it, and its dashes are bounded as VisibleDashes.h says. A path that
// lies within the box, undashed, is stroked as it is; a cut one keeps the
// elements that lie within the box exactly, and an undashed one the curves
// that may show whole, as Skia strokes a long and nearly straight piece of a
// curve as its chord. A dashed path of no length has nothing to dash and is
// stroked as it is, its caps at its point: Skia's dasher laid up to a million
// dashes of no length on it. Under a transform without an inverse in floats
// the path is emptied: it covers nothing.
//
// `dashes` are the intervals the paint's dash effect was made of, none
// without one. The paint's dash effect and the path are replaced by those to
// stroke with, and the path is to be stroked under the transform answered,
// where its points are given relative to another origin (the paint's shader
// then moved to match), and under the canvas's own where none is answered.
std::optional<SkMatrix> strokeWithinView(const SkCanvas& canvas, const std::vector<float>& dashes,
                                         SkPaint& paint, SkPath& path);

}  // namespace harlix::graphics
