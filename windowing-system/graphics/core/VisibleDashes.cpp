#include "windowing-system/graphics/core/VisibleDashes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "windowing-system/graphics/core/ViewCut.h"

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

double dashLengtheningAlong(const DevicePath& path, const DeviceBox& clip, const DeviceBox& shown,
                            const DeviceBox& box, const LinearMap& toUser, double period,
                            const DashCosts& costs) {
    const PathLength inShown = lengthWithin(path, shown, toUser);
    const PathLength walked = lengthWithin(path, box, toUser);
    const PathLength inClip = lengthWithin(path, clip.grownBy(MARGIN_PIXELS), toUser);
    return dashLengthening({.periods = inShown.user / period,
                            .pixels = inShown.pixels,
                            .pixelsInClip = inClip.pixels,
                            .workPerPeriod = costs.workPerPeriod,
                            .unseenPeriods = std::max(0.0, walked.user - inShown.user) / period,
                            .workPerUnseenPeriod = costs.workPerUnseenPeriod});
}

}  // namespace harlix::graphics
