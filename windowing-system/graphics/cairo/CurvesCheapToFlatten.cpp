#include "windowing-system/graphics/cairo/CurvesCheapToFlatten.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "windowing-system/graphics/cairo/CubicCurve.h"
#include "windowing-system/graphics/cairo/DeviceSpace.h"

namespace harlix::graphics {

namespace {

// Halving stops here whatever the pieces: each halving quarters the bulge,
// and cairo's device space is 2^24 pixels across.
constexpr int DEEPEST_HALVING = 32;

struct Box {
    double left;
    double top;
    double right;
    double bottom;

    static Box around(std::initializer_list<CurvePoint> points) {
        Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (CurvePoint p : points) {
            box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                   std::max(box.bottom, p.y)};
        }
        return box;
    }
    Box grownBy(double distance) const {
        return {left - distance, top - distance, right + distance, bottom + distance};
    }
    bool meets(const Box& other) const {
        return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
    }
    bool holds(const Box& other) const {
        return left <= other.left && other.right <= right && top <= other.top && other.bottom <= bottom;
    }
    double diagonal() const { return std::hypot(right - left, bottom - top); }
};

// The path in device space with its costly curves near the target halved.
class CheapPath {
public:
    CheapPath(const Box& nearTarget, double costlyBulge) : nearTarget(nearTarget), costlyBulge(costlyBulge) {}

    void add(const cairo_path_data_t* element) {
        if (element->header.type == CAIRO_PATH_CURVE_TO) {
            addCurve({current, pointOf(element[1]), pointOf(element[2]), pointOf(element[3])}, 0);
        } else {
            data.insert(data.end(), element, element + element->header.length);
        }
        switch (element->header.type) {
            case CAIRO_PATH_MOVE_TO:
                current = start = pointOf(element[1]);
                break;
            case CAIRO_PATH_LINE_TO:
                current = pointOf(element[1]);
                break;
            case CAIRO_PATH_CURVE_TO:
                current = pointOf(element[3]);
                break;
            case CAIRO_PATH_CLOSE_PATH:
                current = start;
                break;
        }
    }

    bool halvedAny() const { return halved; }

    cairo_path_t path() { return {CAIRO_STATUS_SUCCESS, data.data(), static_cast<int>(data.size())}; }

private:
    static CurvePoint pointOf(const cairo_path_data_t& data) { return {data.point.x, data.point.y}; }

    void addCurve(const CubicCurve& curve, int halvings) {
        const Box hull = Box::around({curve.a, curve.b, curve.c, curve.d});
        if (halvings == DEEPEST_HALVING || !nearTarget.meets(hull) || nearTarget.holds(hull) ||
            !(curve.bulge() > costlyBulge)) {
            appendCurveTo(curve);
            return;
        }
        halved = true;
        const auto [first, second] = curve.halves();
        addCurve(first, halvings + 1);
        addCurve(second, halvings + 1);
    }

    void appendCurveTo(const CubicCurve& curve) {
        cairo_path_data_t header;
        header.header.type = CAIRO_PATH_CURVE_TO;
        header.header.length = 4;
        data.push_back(header);
        for (CurvePoint p : {curve.b, curve.c, curve.d}) {
            cairo_path_data_t point;
            point.point.x = p.x;
            point.point.y = p.y;
            data.push_back(point);
        }
    }

    const Box nearTarget;
    const double costlyBulge;
    std::vector<cairo_path_data_t> data;
    CurvePoint current{0, 0};
    CurvePoint start{0, 0};
    bool halved = false;
};

// How far in device pixels cairo reckons a stroke in the context's style
// reaches beyond its path.
double strokeReach(cairo_t* cr) {
    double reach = cairo_get_line_cap(cr) == CAIRO_LINE_CAP_SQUARE ? std::numbers::sqrt2 / 2 : 0.5;
    if (cairo_get_line_join(cr) == CAIRO_LINE_JOIN_MITER) {
        reach = std::max(reach, std::numbers::sqrt2 * cairo_get_miter_limit(cr));
    }
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    return reach * cairo_get_line_width(cr) * std::max(std::hypot(m.xx, m.xy), std::hypot(m.yy, m.yx));
}

}  // namespace

void keepCurvesCheapToFlatten(cairo_t* cr, Drawing drawing) {
    const double costlyBulge = CHEAP_LINES * CHEAP_LINES * cairo_get_tolerance(cr);
    // A pixel more for the edge of antialiasing.
    const double reach = 1 + (drawing == Drawing::Stroke ? strokeReach(cr) : 0);
    inDeviceSpace(cr, [cr, costlyBulge, reach] {
        Box target{};
        cairo_clip_extents(cr, &target.left, &target.top, &target.right, &target.bottom);
        const Box nearTarget = target.grownBy(reach);
        Box extents{};
        cairo_path_extents(cr, &extents.left, &extents.top, &extents.right, &extents.bottom);
        // A curve's control points lie less than four times as far from the
        // segment between its ends as the curve itself does: a path whose
        // extents are that small has no costly curve.
        if (nearTarget.holds(extents) || !(4 * extents.diagonal() > costlyBulge)) {
            return;
        }
        cairo_path_t* path = cairo_copy_path(cr);
        if (path->status == CAIRO_STATUS_SUCCESS) {
            CheapPath cheap(nearTarget, costlyBulge);
            for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
                cheap.add(&path->data[i]);
            }
            if (cheap.halvedAny()) {
                cairo_path_t halved = cheap.path();
                cairo_new_path(cr);
                cairo_append_path(cr, &halved);
            }
        }
        cairo_path_destroy(path);
    });
}

}  // namespace harlix::graphics
