#include "windowing-system/graphics/core/VisibleDashes.h"

#include <algorithm>
#include <cmath>

namespace harlix::graphics {

double dashLengthening(const DashesInView& dashes) {
    const double finerThanPixels = dashes.periods / dashes.pixels;
    const double work = dashes.periods * dashes.workPerPeriod;
    const double costlier = work / (DASH_WORK_FLOOR + DASH_WORK_PER_PIXEL * dashes.pixelsInClip);
    const double factor = std::max(finerThanPixels, costlier);
    // No number (a path of no length, nothing that shows) leaves them alone.
    return factor > 1 && std::isfinite(factor) ? factor : 1;
}

}  // namespace harlix::graphics
