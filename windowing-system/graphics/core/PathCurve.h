#pragma once

#include <cmath>
#include <utility>

#include "windowing-system/graphics/core/DevicePath.h"

namespace harlix::graphics {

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

    // The most times a curve is halved: each halving quarters its pieces'
    // bulge, and cairo's device space is 2^24 pixels across.
    static constexpr int DEEPEST_HALVING = 32;
};

}  // namespace harlix::graphics
