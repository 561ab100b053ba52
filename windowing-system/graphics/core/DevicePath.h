#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace harlix::graphics {

// A path as a backend holds it, in device pixels, for the work that looks at
// where a drawing lands: what is drawn only where the target can show it.

struct PathPoint {
    double x;
    double y;
};

enum class PathVerb : unsigned char { Move, Line, Quad, Conic, Cubic, Close };

// One element of a path: the points it runs through after the point it starts
// from (the control points, then its end), none for a close.
struct PathElement {
    PathVerb verb;
    PathPoint points[3];
    // The weight of a conic.
    double weight = 1;

    static PathElement move(PathPoint to) { return {PathVerb::Move, {to}}; }
    static PathElement line(PathPoint to) { return {PathVerb::Line, {to}}; }
    static PathElement close() { return {PathVerb::Close, {}}; }

    int pointCount() const {
        switch (verb) {
            case PathVerb::Move:
            case PathVerb::Line:
                return 1;
            case PathVerb::Quad:
            case PathVerb::Conic:
                return 2;
            case PathVerb::Cubic:
                return 3;
            case PathVerb::Close:
                break;
        }
        return 0;
    }
    bool isCurve() const { return pointCount() > 1; }
    // Not for a close.
    PathPoint end() const { return points[pointCount() - 1]; }
};

using DevicePath = std::vector<PathElement>;

// A linear map of vectors, as the first four factors of an affine transform:
// (x, y) goes to (xx x + xy y, yx x + yy y).
struct LinearMap {
    double xx = 1;
    double yx = 0;
    double xy = 0;
    double yy = 1;

    double lengthOf(double dx, double dy) const { return std::hypot(xx * dx + xy * dy, yx * dx + yy * dy); }
    // The most it stretches a vector by: its largest singular value.
    double largestStretch() const {
        const double squares = xx * xx + xy * xy + yx * yx + yy * yy;
        const double determinant = xx * yy - xy * yx;
        const double spread = std::sqrt(std::max(0.0, squares * squares - 4 * determinant * determinant));
        return std::sqrt((squares + spread) / 2);
    }
};

// A box in device space.
struct DeviceBox {
    double left;
    double top;
    double right;
    double bottom;

    static DeviceBox around(std::initializer_list<PathPoint> points) {
        DeviceBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (PathPoint p : points) {
            box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                   std::max(box.bottom, p.y)};
        }
        return box;
    }

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    DeviceBox grownBy(double dx, double dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
    DeviceBox grownBy(double distance) const { return grownBy(distance, distance); }
    bool holds(PathPoint p) const { return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom; }
    bool holds(const DeviceBox& other) const {
        return left <= other.left && other.right <= right && top <= other.top && other.bottom <= bottom;
    }
    bool meets(const DeviceBox& other) const {
        return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
    }
    // The nearest point of the box.
    PathPoint clamp(PathPoint p) const {
        return {std::clamp(p.x, left, right), std::clamp(p.y, top, bottom)};
    }
};

}  // namespace harlix::graphics
