#pragma once

#include <optional>

#include <skia/core/SkMatrix.h>
#include <skia/core/SkRect.h>

namespace harlix::graphics {

// A canvas in memory draws no meshes: the batches it draws in their place
// cover the pixels the meshes cover on the GPU. The GPU fills a pixel whose
// centre lies inside, and of the centres on an edge, those on the left and on
// the lower edge (it draws Skia's render targets bottom up): for a rectangle,
// the centres with left <= x < right and top < y <= bottom in device pixels.
// Skia in memory takes those on the right edge in place of the left.
class GpuPixelRule {
public:
    // For rectangles drawn under the matrix; made once for all of a batch's.
    explicit GpuPixelRule(const SkMatrix& localToDevice);

    // The rectangle, in local coordinates, that covers in memory the pixels
    // the GPU covers for the local rectangle `rect`: its device edges lie on
    // whole pixels. None when the matrix turns rectangles off the pixel axes
    // or cannot be inverted; in memory Skia's own rule applies then.
    std::optional<SkRect> rectangleOnGpuPixels(const SkRect& rect) const;

private:
    SkMatrix localToDevice;
    SkMatrix deviceToLocal;
    bool applies;
};

}  // namespace harlix::graphics
