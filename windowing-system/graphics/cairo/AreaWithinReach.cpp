#include "windowing-system/graphics/cairo/AreaWithinReach.h"

#include <optional>
#include <vector>

#include "windowing-system/graphics/cairo/CubicCurve.h"
#include "windowing-system/graphics/cairo/DeviceSpace.h"
#include "windowing-system/graphics/cairo/PathData.h"

namespace harlix::graphics {

namespace {

// Halving stops here whatever the pieces: cairo's device space is 2^24
// pixels across.
constexpr int DEEPEST_HALVING = 32;

// An edge of a closed subpath, to `to` from where the edge before it ended;
// a curve has its control points.
struct Edge {
    CurvePoint to;
    bool curve = false;
    CurvePoint b{};
    CurvePoint c{};
};

// One side of the box: the points on the inner side of a line x = at or
// y = at.
struct Side {
    bool vertical;
    double at;
    bool keepsGreater;

    bool keeps(CurvePoint p) const {
        const double along = vertical ? p.x : p.y;
        return keepsGreater ? along >= at : along <= at;
    }
    // Where the line from p to q crosses the side.
    CurvePoint crossing(CurvePoint p, CurvePoint q) const {
        if (vertical) {
            const double t = (at - p.x) / (q.x - p.x);
            return {at, p.y + t * (q.y - p.y)};
        }
        const double t = (at - p.y) / (q.y - p.y);
        return {p.x + t * (q.x - p.x), at};
    }
};

// The closed subpath cut to one side, edge by edge: what lies outside is
// replaced by the stretch of the side between where the subpath leaves it
// and where it comes back. Only straight edges cross a side.
std::vector<Edge> cutToSide(const std::vector<Edge>& edges, const Side& side) {
    std::vector<Edge> kept;
    for (size_t i = 0; i < edges.size(); ++i) {
        const CurvePoint from = edges[(i + edges.size() - 1) % edges.size()].to;
        const Edge& edge = edges[i];
        if (side.keeps(edge.to)) {
            if (!side.keeps(from)) {
                kept.push_back({side.crossing(from, edge.to)});
            }
            kept.push_back(edge);
        } else if (side.keeps(from)) {
            kept.push_back({side.crossing(from, edge.to)});
        }
    }
    return kept;
}

// The path cut to a box, subpath by subpath.
class CutPath {
public:
    CutPath(const DeviceBox& box, double smallestReaching) : box(box), smallestReaching(smallestReaching) {}

    void moveTo(CurvePoint to) {
        endSubpath();
        start = to;
    }
    void lineTo(CurvePoint, CurvePoint to) { edges.push_back({to}); }
    void curveTo(const CubicCurve& curve) { addCurve(curve, 0); }
    void closePath(CurvePoint, CurvePoint) { endSubpath(); }

    cairo_path_t path() {
        endSubpath();
        return data.path();
    }

private:
    void addCurve(const CubicCurve& curve, int halvings) {
        const DeviceBox hull = DeviceBox::around({curve.a, curve.b, curve.c, curve.d});
        if (box.holds(hull)) {
            edges.push_back({curve.d, true, curve.b, curve.c});
            return;
        }
        // A piece beyond the box, or one across its edge too small to reach
        // a target, changes the area only within its hull, away from the
        // targets: its chord does.
        if (!box.meets(hull) || hull.diagonal() <= smallestReaching || halvings == DEEPEST_HALVING) {
            edges.push_back({curve.d});
            return;
        }
        const auto [first, second] = curve.halves();
        addCurve(first, halvings + 1);
        addCurve(second, halvings + 1);
    }

    // Closes the subpath as a fill does, cuts it to the box and adds what is
    // left.
    void endSubpath() {
        if (edges.empty()) {
            return;
        }
        edges.push_back({start});
        const Side sides[] = {{true, box.left, true},
                              {true, box.right, false},
                              {false, box.top, true},
                              {false, box.bottom, false}};
        for (const Side& side : sides) {
            edges = cutToSide(edges, side);
        }
        if (!edges.empty()) {
            data.moveTo(edges.back().to);
            for (const Edge& edge : edges) {
                if (edge.curve) {
                    data.curveTo(edge.b, edge.c, edge.to);
                } else {
                    data.lineTo(edge.to);
                }
            }
            data.closePath();
        }
        edges.clear();
    }

    const DeviceBox box;
    const double smallestReaching;
    PathData data;
    std::vector<Edge> edges;
    CurvePoint start{0, 0};
};

}  // namespace

AreaWithinReach::AreaWithinReach(cairo_t* cr, Afterwards afterwards) : cr(cr) {
    const DeviceBox box{-REACH, -REACH, REACH, REACH};
    // Most paths are told within reach without leaving user space, where
    // their extents are known to a few pixels.
    const std::optional<DeviceBox> extents = pathExtentsOnDevice(cr);
    if (extents && box.grownBy(-REACH / 2).holds(*extents)) {
        return;
    }
    inDeviceSpace(cr, [this, cr, afterwards, &box] {
        if (box.holds(DeviceBox::ofPath(cr))) {
            return;
        }
        cairo_path_t* path = cairo_copy_path(cr);
        if (path->status == CAIRO_STATUS_SUCCESS) {
            // A piece of a curve a quarter of the reach across, on the edge
            // of the square, lies three quarters of the reach from the
            // origin, millions of pixels from any target.
            CutPath cut(box, REACH / 4);
            walkPath(path, cut);
            cairo_path_t cutPath = cut.path();
            cairo_new_path(cr);
            cairo_append_path(cr, &cutPath);
        }
        if (afterwards == Afterwards::PathKept && path->status == CAIRO_STATUS_SUCCESS) {
            kept = path;
        } else {
            cairo_path_destroy(path);
        }
    });
}

AreaWithinReach::~AreaWithinReach() {
    if (kept != nullptr) {
        inDeviceSpace(cr, [this] {
            cairo_new_path(cr);
            cairo_append_path(cr, kept);
        });
        cairo_path_destroy(kept);
    }
}

}  // namespace harlix::graphics
