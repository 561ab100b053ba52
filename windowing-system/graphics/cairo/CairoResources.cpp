#include "windowing-system/graphics/cairo/CairoResources.h"

namespace harlix::graphics {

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
    cairo_mesh_pattern_move_to(pattern, x, y);
}

void CairoNativeRenderCommandMeshPattern::lineTo(double x, double y) {
    cairo_mesh_pattern_line_to(pattern, x, y);
}

void CairoNativeRenderCommandMeshPattern::curveTo(double x1, double y1, double x2, double y2, double x3,
                                                  double y3) {
    cairo_mesh_pattern_curve_to(pattern, x1, y1, x2, y2, x3, y3);
}

void CairoNativeRenderCommandMeshPattern::setCornerColor(int corner, const NativeRenderCommandColor& colour) {
    cairo_mesh_pattern_set_corner_color_rgba(pattern, static_cast<unsigned>(corner), colour.r, colour.g,
                                             colour.b, colour.a);
}

}  // namespace harlix::graphics
