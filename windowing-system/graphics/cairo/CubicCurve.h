#pragma once

#include <algorithm>
#include <cmath>
#include <utility>

namespace harlix::graphics {

struct CurvePoint {
    double x;
    double y;
};

inline double distanceBetween(CurvePoint p, CurvePoint q) {
    return std::hypot(q.x - p.x, q.y - p.y);
}

inline double distanceFromSegment(CurvePoint p, CurvePoint a, CurvePoint d) {
    const double dx = d.x - a.x;
    const double dy = d.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    const double along = lengthSquared > 0
                                 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0)
                                 : 0.0;
    return std::hypot(p.x - (a.x + along * dx), p.y - (a.y + along * dy));
}

// The most times a curve is halved, whatever its pieces: each halving
// quarters their bulge, and cairo's device space is 2^24 pixels across.
constexpr int DEEPEST_HALVING = 32;

// A cubic Bezier curve from a to d, with control points b and c.
struct CubicCurve {
    CurvePoint a;
    CurvePoint b;
    CurvePoint c;
    CurvePoint d;

    // How far the control points lie from the segment between the ends.
    // cairo halves a curve until this is within the tolerance, and makes a
    // line of each piece: about the square root of bulge over tolerance lines.
    double bulge() const { return std::max(distanceFromSegment(b, a, d), distanceFromSegment(c, a, d)); }

    // The halves at the middle, by de Casteljau's construction.
    std::pair<CubicCurve, CubicCurve> halves() const {
        const CurvePoint ab = midpoint(a, b);
        const CurvePoint bc = midpoint(b, c);
        const CurvePoint cd = midpoint(c, d);
        const CurvePoint abc = midpoint(ab, bc);
        const CurvePoint bcd = midpoint(bc, cd);
        const CurvePoint middle = midpoint(abc, bcd);
        return {{a, ab, abc, middle}, {middle, bcd, cd, d}};
    }

private:
    static CurvePoint midpoint(CurvePoint p, CurvePoint q) { return {(p.x + q.x) / 2, (p.y + q.y) / 2}; }
};

}  // namespace harlix::graphics
