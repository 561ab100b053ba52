#pragma once

#include <cairo.h>

namespace harlix::graphics {

// While a BoundedPenWork lives, the pen of a stroke of the current path costs
// cairo a bounded amount of work. cairo makes a polygon of the pen, within the
// tolerance of the circle as wide as the line, for any stroke with round caps,
// round joins or curves, and draws half of it at each round end of the path
// and of its dashes, and as much of it as the path turns within its curves
// and at its round joins: a pen has tens of thousands of points for a line
// millions of pixels wide at the finest tolerance, which took cairo
// milliseconds a stroke to make, and a quarter of a second to draw at the
// ends of hundreds of dashes. Beyond as many points in all as the target
// has pixels, and at least MIN_PEN_POINTS, the tolerance is raised until
// they take that many: a stroke then costs cairo no more than the pixels it
// may cover, as its dashes do. The round parts lie within the raised
// tolerance of where they lay: under a pixel for the pen and the two ends of
// a path of curves 5 million pixels wide, and growing with the square of the
// number of round ends and turns beyond that.
// The context's tolerance comes back when it goes.
class BoundedPenWork {
public:
    static constexpr double MIN_PEN_POINTS = 16384;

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
