#include "windowing-system/graphics/skia/SkiaGpuPixelRule.h"

#include <cmath>

namespace harlix::graphics {

GpuPixelRule::GpuPixelRule(const SkMatrix& localToDevice)
    : localToDevice(localToDevice),
      applies(localToDevice.rectStaysRect() && localToDevice.invert(&deviceToLocal)) {}

std::optional<SkRect> GpuPixelRule::rectangleOnGpuPixels(const SkRect& rect) const {
    if (!applies) {
        return std::nullopt;
    }
    const SkRect device = localToDevice.mapRect(rect);
    // Column c is covered for left <= c + 0.5 < right, row r for
    // top < r + 0.5 <= bottom.
    const SkRect pixels =
            SkRect::MakeLTRB(std::ceil(device.left() - 0.5f), std::floor(device.top() + 0.5f),
                             std::ceil(device.right() - 0.5f), std::floor(device.bottom() + 0.5f));
    // Whole-pixel edges stay whole, within rounding, as Skia maps them back.
    return deviceToLocal.mapRect(pixels);
}

}  // namespace harlix::graphics
