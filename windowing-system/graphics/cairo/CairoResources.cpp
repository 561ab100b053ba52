#include "windowing-system/graphics/cairo/CairoResources.h"

#include <algorithm>
#include <cmath>

namespace harlix::graphics {

namespace {

// cairo's mesh rasteriser splits a patch into pieces of about a pixel,
// recursively: a corner far out (or NaN) makes it recurse until the stack
// runs out, or work for seconds. Coordinates are kept within a range wider
// than any image of the system, where a patch's visible part hardly changes.
constexpr double MESH_COORDINATE_LIMIT = 65536;

double meshCoordinate(double value) {
    return std::isnan(value) ? 0 : std::clamp(value, -MESH_COORDINATE_LIMIT, MESH_COORDINATE_LIMIT);
}

}  // namespace

void CairoNativeRenderCommandGradientPattern::addColorStop(double offset,
                                                           const NativeRenderCommandColor& colour) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, colour.r, colour.g, colour.b, colour.a);
}

void CairoNativeRenderCommandMeshPattern::beginPatch() {
    cairo_mesh_pattern_begin_patch(pattern);
}

void CairoNativeRenderCommandMeshPattern::endPatch() {
    cairo_mesh_pattern_end_patch(pattern);
}

void CairoNativeRenderCommandMeshPattern::moveTo(double x, double y) {
    cairo_mesh_pattern_move_to(pattern, meshCoordinate(x), meshCoordinate(y));
}

void CairoNativeRenderCommandMeshPattern::lineTo(double x, double y) {
    cairo_mesh_pattern_line_to(pattern, meshCoordinate(x), meshCoordinate(y));
}

void CairoNativeRenderCommandMeshPattern::curveTo(double x1, double y1, double x2, double y2, double x3,
                                                  double y3) {
    cairo_mesh_pattern_curve_to(pattern, meshCoordinate(x1), meshCoordinate(y1), meshCoordinate(x2),
                                meshCoordinate(y2), meshCoordinate(x3), meshCoordinate(y3));
}

void CairoNativeRenderCommandMeshPattern::setCornerColor(int corner, const NativeRenderCommandColor& colour) {
    cairo_mesh_pattern_set_corner_color_rgba(pattern, static_cast<unsigned>(corner), colour.r, colour.g,
                                             colour.b, colour.a);
}

}  // namespace harlix::graphics
