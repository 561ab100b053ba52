#pragma once

#include <algorithm>
#include <cmath>
#include <utility>

#include "windowing-system/graphics/core/DevicePath.h"

namespace harlix::graphics {

struct PathCurve;

// How a backend's dasher flattens a curve to measure it.
struct CurveFlattening {
    enum class Flatness {
        // cairo: both control points lie within the tolerance, in device
        // pixels, of the chord.
        ControlPointsNearChord,
        // Skia: in user units and along either axis, a cubic's control points
        // lie within the tolerance of the points a third and two thirds along
        // the chord, and the middle of another curve within it of the chord's.
        NearChordAlongAxes,
    };

    Flatness flatness = Flatness::ControlPointsNearChord;
    double tolerance = 0.1;

    // Whether the curve is flat enough to stand for its chord; `toUser` maps
    // device vectors to user units.
    bool isFlat(const PathCurve& curve, const LinearMap& toUser) const;
};

// A curve element with the point it starts from: a quadratic, a conic or a
// cubic Bezier curve from p[0] through the control points to p[count - 1].
struct PathCurve {
    PathVerb verb;
    PathPoint p[4];
    int count;
    double weight = 1;

    static PathCurve of(PathPoint from, const PathElement& element) {
        PathCurve curve{element.verb, {from}, 1 + element.pointCount(), element.weight};
        for (int i = 1; i < curve.count; ++i) {
            curve.p[i] = element.points[i - 1];
        }
        return curve;
    }

    PathPoint start() const { return p[0]; }
    PathPoint end() const { return p[count - 1]; }
    PathElement element() const {
        PathElement element{verb, {p[1], p[2], p[3]}, weight};
        return element;
    }
    // The curve lies within the hull of its points.
    DeviceBox hull() const {
        DeviceBox box = DeviceBox::around({p[0], p[1]});
        for (int i = 2; i < count; ++i) {
            box = {std::min(box.left, p[i].x), std::min(box.top, p[i].y), std::max(box.right, p[i].x),
                   std::max(box.bottom, p[i].y)};
        }
        return box;
    }

    // The two halves at the middle of the parameter, by de Casteljau's
    // construction (for a conic, on its points weighted).
    std::pair<PathCurve, PathCurve> halves() const {
        if (verb == PathVerb::Conic) {
            const double w = weight;
            const double middleWeight = (1 + w) / 2;
            const PathPoint first{(p[0].x + w * p[1].x) / (1 + w), (p[0].y + w * p[1].y) / (1 + w)};
            const PathPoint second{(w * p[1].x + p[2].x) / (1 + w), (w * p[1].y + p[2].y) / (1 + w)};
            const PathPoint middle{(p[0].x + 2 * w * p[1].x + p[2].x) / (2 + 2 * w),
                                   (p[0].y + 2 * w * p[1].y + p[2].y) / (2 + 2 * w)};
            const double halfWeight = std::sqrt(middleWeight);
            return {{verb, {p[0], first, middle}, 3, halfWeight},
                    {verb, {middle, second, p[2]}, 3, halfWeight}};
        }
        PathPoint level[4];
        for (int i = 0; i < count; ++i) {
            level[i] = p[i];
        }
        PathCurve first{verb, {p[0]}, count, weight};
        PathCurve second{verb, {}, count, weight};
        second.p[count - 1] = p[count - 1];
        for (int round = 1; round < count; ++round) {
            for (int i = 0; i < count - round; ++i) {
                level[i] = {(level[i].x + level[i + 1].x) / 2, (level[i].y + level[i + 1].y) / 2};
            }
            first.p[round] = level[0];
            second.p[count - 1 - round] = level[count - 1 - round];
        }
        return {first, second};
    }

    // The length in the measure given: the chord and the control polygon close
    // in on it from either side as the curve is halved, and their mean is
    // taken once they are within a ten-thousandth of each other.
    double length(const LinearMap& measure, int halvings = 0) const {
        const double chord = measure.lengthOf(end().x - start().x, end().y - start().y);
        double polygon = 0;
        for (int i = 1; i < count; ++i) {
            polygon += measure.lengthOf(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
        }
        if (!(polygon - chord > polygon * 1e-4) || halvings == DEEPEST_HALVING) {
            return (chord + polygon) / 2;
        }
        const auto [a, b] = halves();
        return a.length(measure, halvings + 1) + b.length(measure, halvings + 1);
    }

    // The length as a backend's dasher measures it: it halves the curve until
    // each piece is flat enough to stand for its chord, and adds up the
    // chords, which falls short of the curve's length by a pixel or more
    // over tens of thousands of pixels. Dashes beyond the cut keep their
    // phase only if counted the same way.
    // In user units, as `toUser` maps device vectors.
    double flattenedLength(const CurveFlattening& flattening, const LinearMap& toUser,
                           int halvings = 0) const {
        if (halvings == DEEPEST_FLATTENING || flattening.isFlat(*this, toUser)) {
            return toUser.lengthOf(end().x - start().x, end().y - start().y);
        }
        const auto [a, b] = halves();
        return a.flattenedLength(flattening, toUser, halvings + 1) +
               b.flattenedLength(flattening, toUser, halvings + 1);
    }

    // The most times a curve is halved: each halving quarters its pieces'
    // bulge, and cairo's device space is 2^24 pixels across.
    static constexpr int DEEPEST_HALVING = 32;
    // The most times a curve is halved to measure it as a dasher does: a
    // curve of a frame flattens into a few hundred chords at most, one that
    // needs more than 1,024 runs hundreds of thousands of pixels or is
    // measured to a tolerance far finer than a pixel, and is counted as those
    // 1,024 chords.
    static constexpr int DEEPEST_FLATTENING = 10;
};

namespace detail {

inline double distanceToSegment(PathPoint p, PathPoint a, PathPoint b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    double px = p.x - a.x;
    double py = p.y - a.y;
    const double v = dx * dx + dy * dy;
    const double u = px * dx + py * dy;
    if (v > 0 && u >= v) {
        px -= dx;
        py -= dy;
    } else if (v > 0 && u > 0) {
        px -= u / v * dx;
        py -= u / v * dy;
    }
    return std::hypot(px, py);
}

inline PathPoint mapped(const LinearMap& m, PathPoint p) {
    return {m.xx * p.x + m.xy * p.y, m.yx * p.x + m.yy * p.y};
}

// Whether a point lies within the tolerance of another along either axis.
inline bool near(PathPoint p, PathPoint q, double tolerance) {
    return std::max(std::fabs(p.x - q.x), std::fabs(p.y - q.y)) <= tolerance;
}

}  // namespace detail

inline bool CurveFlattening::isFlat(const PathCurve& curve, const LinearMap& toUser) const {
    using detail::mapped;
    using detail::near;
    if (flatness == Flatness::ControlPointsNearChord) {
        for (int i = 1; i + 1 < curve.count; ++i) {
            if (!(detail::distanceToSegment(curve.p[i], curve.start(), curve.end()) < tolerance)) {
                return false;
            }
        }
        return true;
    }
    const PathPoint a = mapped(toUser, curve.p[0]);
    const PathPoint b = mapped(toUser, curve.p[1]);
    const PathPoint c = mapped(toUser, curve.p[2]);
    const auto between = [](PathPoint from, PathPoint to, double t) {
        return PathPoint{from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)};
    };
    switch (curve.verb) {
        case PathVerb::Cubic: {
            const PathPoint d = mapped(toUser, curve.p[3]);
            return near(b, between(a, d, 1.0 / 3), tolerance) && near(c, between(a, d, 2.0 / 3), tolerance);
        }
        case PathVerb::Conic: {
            const double w = curve.weight;
            const PathPoint middle{(a.x + 2 * w * b.x + c.x) / (2 + 2 * w),
                                   (a.y + 2 * w * b.y + c.y) / (2 + 2 * w)};
            return near(middle, between(a, c, 0.5), tolerance);
        }
        default:
            return near(between(between(a, b, 0.5), between(b, c, 0.5), 0.5), between(a, c, 0.5), tolerance);
    }
}

}  // namespace harlix::graphics
