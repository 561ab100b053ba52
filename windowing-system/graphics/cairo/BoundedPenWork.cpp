#include "windowing-system/graphics/cairo/BoundedPenWork.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>

#include "windowing-system/graphics/cairo/CubicCurve.h"
#include "windowing-system/graphics/cairo/DeviceSpace.h"
#include "windowing-system/graphics/cairo/PathData.h"

namespace harlix::graphics {

namespace {

// A pen of fewer points costs cairo no more at each element of the path than
// the element itself does: only its dashes' ends are counted then.
constexpr double FEWEST_COUNTED_POINTS = 64;

// How many points cairo's pen has for a circle of the radius, in device
// pixels, at the tolerance.
double penPoints(double radius, double tolerance) {
    if (!(tolerance < radius)) {
        return 4;
    }
    return std::ceil(2 * std::numbers::pi / std::acos(1 - tolerance / radius));
}

struct Direction {
    double x;
    double y;
};

std::optional<Direction> directionOf(CurvePoint from, CurvePoint to) {
    if (from.x == to.x && from.y == to.y) {
        return std::nullopt;
    }
    return Direction{to.x - from.x, to.y - from.y};
}

// The angle between two directions, from 0 to pi.
double turnBetween(Direction u, Direction v) {
    return std::atan2(std::abs(u.x * v.y - u.y * v.x), u.x * v.x + u.y * v.y);
}

// How far the path turns where cairo fans the pen round: within its curves,
// and at the joins between its pieces where joins are round; how many
// subpaths it has, and whether it has curves. A curve turns no more than its
// control polygon does.
class TurnsOfThePath {
public:
    explicit TurnsOfThePath(bool roundJoins) : roundJoins(roundJoins) {}

    void moveTo(CurvePoint) {
        ++subpaths;
        first.reset();
        last.reset();
    }
    void lineTo(CurvePoint from, CurvePoint to) { addPiece(directionOf(from, to), directionOf(from, to)); }
    void curveTo(const CubicCurve& curve) {
        curves = true;
        const CurvePoint points[] = {curve.a, curve.b, curve.c, curve.d};
        std::optional<Direction> start;
        std::optional<Direction> previous;
        for (size_t i = 1; i < std::size(points); ++i) {
            const std::optional<Direction> leg = directionOf(points[i - 1], points[i]);
            if (!leg) {
                continue;
            }
            if (previous) {
                turning += turnBetween(*previous, *leg);
            }
            start = start ? start : leg;
            previous = leg;
        }
        addPiece(start, previous);
    }
    void closePath(CurvePoint from, CurvePoint to) {
        lineTo(from, to);
        if (last && first) {
            addJoin(*last, *first);
        }
    }

    double turning = 0;
    double subpaths = 0;
    bool curves = false;

private:
    void addPiece(std::optional<Direction> start, std::optional<Direction> end) {
        if (!start) {
            return;
        }
        if (last) {
            addJoin(*last, *start);
        }
        first = first ? first : start;
        last = end;
    }
    void addJoin(Direction from, Direction to) {
        if (roundJoins) {
            turning += turnBetween(from, to);
        }
    }

    const bool roundJoins;
    std::optional<Direction> first;
    std::optional<Direction> last;
};

}  // namespace

BoundedPenWork::BoundedPenWork(cairo_t* cr, double dashPeriods) : cr(cr) {
    const double tolerance = cairo_get_tolerance(cr);
    const double radius = cairo_get_line_width(cr) / 2 * largestStretch(cr);
    const double points = penPoints(radius, tolerance);
    const bool roundCaps = cairo_get_line_cap(cr) == CAIRO_LINE_CAP_ROUND;
    const bool roundJoins = cairo_get_line_join(cr) == CAIRO_LINE_JOIN_ROUND;
    // Each round end is half the pen, and a dash has two.
    const double dashEnds = roundCaps ? dashPeriods : 0;
    const double allowedInAll = std::max(MIN_PEN_POINTS, targetSize(cr).pixels());
    if (points < FEWEST_COUNTED_POINTS && points * dashEnds <= allowedInAll) {
        return;
    }
    TurnsOfThePath turns(roundJoins);
    inDeviceSpace(cr, [cr, &turns] {
        cairo_path_t* path = cairo_copy_path(cr);
        walkPath(path, turns);
        cairo_path_destroy(path);
    });
    // cairo makes the whole pen, point by point, for any stroke that may
    // need it, whether or not it draws with it.
    const double penMade = roundCaps || roundJoins || turns.curves ? 2 : 0;
    const double halfPens =
            penMade + (roundCaps ? 2 * (turns.subpaths + dashPeriods) : 0) + turns.turning / std::numbers::pi;
    if (!(points * halfPens / 2 > allowedInAll)) {
        return;
    }
    // The most points the pen may have, and the tolerance at which it has
    // them: cairo places them at equal angles, each side within the
    // tolerance of the circle.
    const double allowed = std::max(4.0, 2 * allowedInAll / halfPens);
    cairo_save(cr);
    raised = true;
    cairo_set_tolerance(cr, std::max(tolerance, radius * (1 - std::cos(2 * std::numbers::pi / allowed))));
}

BoundedPenWork::~BoundedPenWork() {
    if (raised) {
        cairo_restore(cr);
    }
}

}  // namespace harlix::graphics
