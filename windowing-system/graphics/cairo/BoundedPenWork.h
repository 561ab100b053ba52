#pragma once

#include <cairo.h>

namespace harlix::graphics {

// While a BoundedPenWork lives, the round parts of a stroke of the current
// path cost cairo a bounded amount of work. cairo draws round caps, round
// joins and the turns of curves with the points of a polygon it makes of the
// pen, within the tolerance of the circle as wide as the line: tens of
// thousands of points for a line millions of pixels wide at the finest
// tolerance, and half of them again for each round end of each dash, which
// took cairo a quarter of a second a stroke. Beyond MAX_PEN_POINTS points in
// all, the tolerance is raised until they take that many; the round parts
// then lie within the raised tolerance of where they lay, a fraction of the
// line's width. The context's tolerance comes back when it goes.
class BoundedPenWork {
public:
    static constexpr double MAX_PEN_POINTS = 262144;

    // How many points cairo's pen has for a circle of the radius, in device
    // pixels, at the tolerance.
    static double penPoints(double radius, double tolerance);

    // `dashPeriods` is how many periods of its dashes run along the path,
    // at most; 0 without dashes.
    BoundedPenWork(cairo_t* cr, double dashPeriods);
    ~BoundedPenWork();
    BoundedPenWork(const BoundedPenWork&) = delete;
    BoundedPenWork& operator=(const BoundedPenWork&) = delete;

private:
    cairo_t* const cr;
    bool raised = false;
};

}  // namespace harlix::graphics
