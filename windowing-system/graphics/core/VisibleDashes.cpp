/*
 * Works out by how much dashes must be lengthened so that their number and their cost stay in
 * proportion to the pixels they run along. Lengths measured along the path become periods and
 * pixels, two ratios come from these, and the larger ratio above 1 is the factor.
 */
#include "windowing-system/graphics/core/VisibleDashes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "windowing-system/graphics/core/ViewCut.h"

namespace harlix::graphics {

double dashLengthening(const DashesInView& dashes) {
    // Taking the worse of the two stretches bounds both: 300 periods over 100 pixels ask for a
    // factor of 3.
    const double finerThanPixels =
            std::max(dashes.periods / dashes.pixels, dashes.walkedPeriods / dashes.walkedPixels);
    const double costlier = dashes.periods * dashes.workPerPeriod /
                            (DASH_WORK_FLOOR + DASH_WORK_PER_PIXEL * dashes.pixelsInClip);
    // A rule that gives no number (nothing that shows) or none too large to
    // hold leaves the dashes to the other.
    double factor = 1;
    // Starting from 1, dashes are never shortened. A comparison with NaN is false, which skips
    // that rule.
    for (const double rule : {finerThanPixels, costlier}) {
        if (rule > factor && std::isfinite(rule)) {
            factor = rule;
        }
    }
    return factor;
}

bool dashesMayOverwork(double lineWidthPixels, double periodPixels, bool roundEnds, double targetSide) {
    // The comparisons are negated so that a NaN width or period counts as overwork.
    return !(lineWidthPixels <= targetSide) ||
           (roundEnds && !(lineWidthPixels <= OVERLAPPING_ROUND_ENDS * periodPixels));
}

double dashLengtheningAlong(const DevicePath& path, const DeviceBox& clip, const DeviceBox& shown,
                            const LinearMap& toUser, double period, double workPerPeriod) {
    const PathLengths lengths = lengthsWithin(path, shown, clip.grownBy(MARGIN_PIXELS), toUser);
    return dashLengthening({.periods = lengths.outer.user / period,
                            .pixels = lengths.outer.pixels,
                            .walkedPeriods = lengths.whole.user / period,
                            .walkedPixels = lengths.whole.pixels,
                            .pixelsInClip = lengths.inner.pixels,
                            .workPerPeriod = workPerPeriod});
}

}  // namespace harlix::graphics
