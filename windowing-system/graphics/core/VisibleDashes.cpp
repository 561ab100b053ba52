#include "windowing-system/graphics/core/VisibleDashes.h"

#include <cmath>
#include <initializer_list>

namespace harlix::graphics {

double dashLengthening(const DashesInView& dashes) {
    const double finerThanPixels = dashes.periods / dashes.pixels;
    const double work =
            dashes.periods * dashes.workPerPeriod + dashes.unseenPeriods * dashes.workPerUnseenPeriod;
    const double costlier = work / (DASH_WORK_FLOOR + DASH_WORK_PER_PIXEL * dashes.pixelsInClip);
    // A rule that gives no number (nothing that shows) or none too large to
    // hold leaves the dashes to the other.
    double factor = 1;
    for (const double rule : {finerThanPixels, costlier}) {
        if (rule > factor && std::isfinite(rule)) {
            factor = rule;
        }
    }
    return factor;
}

}  // namespace harlix::graphics
