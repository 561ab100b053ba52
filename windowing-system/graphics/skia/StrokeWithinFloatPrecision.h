#pragma once

#include <skia/core/SkCanvas.h>
#include <skia/core/SkMatrix.h>
#include <skia/core/SkPaint.h>
#include <skia/core/SkPath.h>

#include <optional>

namespace harlix::graphics {

// Skia's stroker works the outline of a stroke to a quarter of a device
// pixel, at a resolution of the transform's largest scale. Where floats
// cannot hold the outline's points that finely (a line millions of pixels
// wide, reaching that far out in device space), it halves the curves as deep
// as it goes and makes tens of thousands of pieces of them: tens of
// milliseconds a stroke. The outline of such a stroke is worked to two
// steps of a float at its farthest point in device space, and at the
// transform's resolution wherever floats hold that: a path far out in user
// space but brought into view is outlined as it is.

// The resolution to work the outline of the path stroked with the paint
// at, where it is coarser than the transform's; none where Skia strokes it as
// it is, and for a stroke that Skia draws as a hairline, anti-aliased and no
// wider than a pixel, which has no outline.
std::optional<float> coarserStrokeResolution(const SkPath& path, const SkPaint& paint,
                                             const SkMatrix& transform);

// Strokes the path with the paint on the canvas, at that resolution.
void drawStrokeWithinFloatPrecision(SkCanvas& canvas, const SkPath& path, const SkPaint& paint);

}  // namespace harlix::graphics
