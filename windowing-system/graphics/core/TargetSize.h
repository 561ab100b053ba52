#pragma once

#include <algorithm>
#include <cmath>

namespace harlix::graphics {

// The size in pixels of the target a drawing goes to, whatever the clip:
// infinite for a target without pixels of its own.
struct TargetSize {
    double width;
    double height;

    double pixels() const { return width * height; }
    // How many of the target's rows a piece of the outline of a line as
    // wide in device pixels crosses, at most: as many as it is wide, and at
    // least one (a width that is no number counts as one).
    double rowsCrossedByLine(double lineWidthPixels) const {
        return std::clamp(std::isnan(lineWidthPixels) ? 1 : lineWidthPixels, 1.0, std::fmax(1.0, height));
    }
};

}  // namespace harlix::graphics
