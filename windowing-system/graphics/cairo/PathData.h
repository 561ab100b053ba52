#pragma once

#include <cairo.h>

#include <initializer_list>
#include <vector>

#include "windowing-system/graphics/cairo/CubicCurve.h"

namespace harlix::graphics {

// A path built element by element, for cairo_append_path.
class PathData {
public:
    void moveTo(CurvePoint p) { append(CAIRO_PATH_MOVE_TO, {p}); }
    void lineTo(CurvePoint p) { append(CAIRO_PATH_LINE_TO, {p}); }
    void curveTo(CurvePoint b, CurvePoint c, CurvePoint d) { append(CAIRO_PATH_CURVE_TO, {b, c, d}); }
    void closePath() { append(CAIRO_PATH_CLOSE_PATH, {}); }

    // Valid while this lives and is not added to.
    cairo_path_t path() { return {CAIRO_STATUS_SUCCESS, data.data(), static_cast<int>(data.size())}; }

    static CurvePoint pointOf(const cairo_path_data_t& data) { return {data.point.x, data.point.y}; }

private:
    void append(cairo_path_data_type_t type, std::initializer_list<CurvePoint> points) {
        cairo_path_data_t header;
        header.header.type = type;
        header.header.length = 1 + static_cast<int>(points.size());
        data.push_back(header);
        for (CurvePoint p : points) {
            cairo_path_data_t point;
            point.point.x = p.x;
            point.point.y = p.y;
            data.push_back(point);
        }
    }

    std::vector<cairo_path_data_t> data;
};

// Walks a path as cairo_copy_path gives it, telling `visitor` of each
// element with the point it starts from: moveTo(to), lineTo(from, to),
// curveTo(curve) and closePath(from, to), which returns to the start of the
// subpath.
template <typename Visitor>
void walkPath(const cairo_path_t* path, Visitor& visitor) {
    CurvePoint current{0, 0};
    CurvePoint start{0, 0};
    for (int i = 0; path->status == CAIRO_STATUS_SUCCESS && i < path->num_data;
         i += path->data[i].header.length) {
        const cairo_path_data_t* element = &path->data[i];
        switch (element->header.type) {
            case CAIRO_PATH_MOVE_TO:
                current = start = PathData::pointOf(element[1]);
                visitor.moveTo(current);
                break;
            case CAIRO_PATH_LINE_TO:
                visitor.lineTo(current, PathData::pointOf(element[1]));
                current = PathData::pointOf(element[1]);
                break;
            case CAIRO_PATH_CURVE_TO: {
                const CubicCurve curve{current, PathData::pointOf(element[1]), PathData::pointOf(element[2]),
                                       PathData::pointOf(element[3])};
                visitor.curveTo(curve);
                current = curve.d;
                break;
            }
            case CAIRO_PATH_CLOSE_PATH:
                visitor.closePath(current, start);
                current = start;
                break;
        }
    }
}

}  // namespace harlix::graphics
