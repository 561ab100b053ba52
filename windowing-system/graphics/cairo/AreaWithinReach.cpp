#include "windowing-system/graphics/cairo/AreaWithinReach.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "windowing-system/graphics/cairo/CubicCurve.h"
#include "windowing-system/graphics/cairo/DeviceSpace.h"
#include "windowing-system/graphics/cairo/PathData.h"

namespace harlix::graphics {

namespace {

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

// The closed subpath cut to one side, edge by edge, into `kept`: what lies
// outside is replaced by the stretch of the side between where the subpath
// leaves it and where it comes back. Only straight edges cross a side.
void cutToSide(const std::vector<Edge>& edges, const Side& side, std::vector<Edge>& kept) {
    kept.clear();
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
}

// The path cut to a box, subpath by subpath.
class CutPath {
public:
    CutPath(const DeviceBox& box, const DeviceBox& nearTargets) : box(box), nearTargets(nearTargets) {}

    void moveTo(CurvePoint to) {
        endSubpath();
        start = to;
        extents = DeviceBox::around({to});
    }
    void lineTo(CurvePoint, CurvePoint to) { addEdge({to}); }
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
            addEdge({curve.d, true, curve.b, curve.c});
            extents = {std::min(extents.left, hull.left), std::min(extents.top, hull.top),
                       std::max(extents.right, hull.right), std::max(extents.bottom, hull.bottom)};
            return;
        }
        // A piece that comes no nearer the targets than that changes the
        // area only within its hull, millions of pixels from any of them:
        // its chord does.
        if (!nearTargets.meets(hull) || halvings == DEEPEST_HALVING) {
            addEdge({curve.d});
            return;
        }
        const auto [first, second] = curve.halves();
        addCurve(first, halvings + 1);
        addCurve(second, halvings + 1);
    }

    void addEdge(const Edge& edge) {
        edges.push_back(edge);
        extents = {std::min(extents.left, edge.to.x), std::min(extents.top, edge.to.y),
                   std::max(extents.right, edge.to.x), std::max(extents.bottom, edge.to.y)};
    }

    // Closes the subpath as a fill does, cuts it to the box unless it lies
    // within, and adds what is left.
    void endSubpath() {
        if (edges.empty()) {
            return;
        }
        edges.push_back({start});
        if (!box.holds(extents)) {
            const Side sides[] = {{true, box.left, true},
                                  {true, box.right, false},
                                  {false, box.top, true},
                                  {false, box.bottom, false}};
            for (const Side& side : sides) {
                cutToSide(edges, side, cut);
                edges.swap(cut);
            }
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
    const DeviceBox nearTargets;
    PathData data;
    std::vector<Edge> edges;
    std::vector<Edge> cut;
    CurvePoint start{0, 0};
    // The extents of the subpath's edges, control points and all.
    DeviceBox extents{};
};

// Whether the path is the one kept, element by element.
bool samePath(const cairo_path_t* path, const std::vector<cairo_path_data_t>& kept) {
    if (static_cast<size_t>(path->num_data) != kept.size()) {
        return false;
    }
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t* element = &path->data[i];
        if (element->header.type != kept[i].header.type || element->header.length != kept[i].header.length) {
            return false;
        }
        for (int point = 1; point < element->header.length; ++point) {
            if (element[point].point.x != kept[i + point].point.x ||
                element[point].point.y != kept[i + point].point.y) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

AreaWithinReach::AreaWithinReach(cairo_t* cr, Afterwards afterwards, LastCut& lastCut) : kept(cr) {
    const DeviceBox box{-REACH, -REACH, REACH, REACH};
    // Most paths are told within reach without leaving user space, where
    // their extents are known to a few pixels.
    const std::optional<DeviceBox> extents = pathExtentsOnDevice(cr);
    if (extents && box.grownBy(-REACH / 2).holds(*extents)) {
        return;
    }
    inDeviceSpace(cr, [this, cr, afterwards, &box, &lastCut] {
        if (box.holds(DeviceBox::ofPath(cr))) {
            return;
        }
        cairo_path_t* path = cairo_copy_path(cr);
        if (path->status == CAIRO_STATUS_SUCCESS) {
            if (!samePath(path, lastCut.path)) {
                // Targets lie well within half the reach of the origin.
                CutPath cut(box, box.grownBy(-REACH / 2));
                walkPath(path, cut);
                const cairo_path_t cutPath = cut.path();
                lastCut.path.assign(path->data, path->data + path->num_data);
                lastCut.cut.assign(cutPath.data, cutPath.data + cutPath.num_data);
            }
            cairo_path_t cutPath{CAIRO_STATUS_SUCCESS, lastCut.cut.data(),
                                 static_cast<int>(lastCut.cut.size())};
            cairo_new_path(cr);
            cairo_append_path(cr, &cutPath);
        }
        kept.keep(path, afterwards);
    });
}

}  // namespace harlix::graphics
