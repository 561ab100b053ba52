#include "windowing-system/graphics/cairo/CairoNativeGraphicsOutput.h"

#include <cmath>
#include <numbers>

#include "windowing-system/graphics/cairo/ArcSweep.h"
#include "windowing-system/graphics/cairo/CairoEnumerations.h"
#include "windowing-system/graphics/cairo/CairoResources.h"
#include "windowing-system/graphics/cairo/DirectPixelDrawing.h"
#include "windowing-system/graphics/cairo/DrawableFontSize.h"
#include "windowing-system/graphics/cairo/RoundedRectangle.h"
#include "windowing-system/graphics/cairo/SubpixelText.h"

namespace harlix::graphics {
namespace {

// The surface to paint or mask with, or null: resources of another backend
// have no cairo surface, and a surface that cairo failed to make (an unknown
// format, a size it cannot draw) would put the context into its error state
// for good. Operations given either draw nothing.
cairo_surface_t* usableSurfaceOf(NativeRenderCommandResource* resource) {
    auto* withSurface = dynamic_cast<RenderCommandResourceWithCairoSurface*>(resource);
    cairo_surface_t* surface = withSurface != nullptr ? withSurface->getCairoSurface() : nullptr;
    return surface != nullptr && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS ? surface : nullptr;
}

// A surface as a pattern placed at (x, y) in user space, as
// cairo_set_source_surface and cairo_mask_surface place it: made here, so
// that whether it can be drawn is known before cairo is given it.
class PlacedSurface {
public:
    PlacedSurface(cairo_surface_t* surface, double x, double y)
        : pattern(cairo_pattern_create_for_surface(surface)) {
        cairo_matrix_t place;
        cairo_matrix_init_translate(&place, -x, -y);
        cairo_pattern_set_matrix(pattern, &place);
    }
    ~PlacedSurface() { cairo_pattern_destroy(pattern); }
    PlacedSurface(const PlacedSurface&) = delete;
    PlacedSurface& operator=(const PlacedSurface&) = delete;

    cairo_pattern_t* const pattern;
};

}  // namespace

void CairoNativeGraphicsOutput::save() {
    cairo_save(cr);
    savedStates.push_back(state);
}

void CairoNativeGraphicsOutput::restore() {
    cairo_restore(cr);
    // cairo brings its saved state back.
    if (!savedStates.empty()) {
        state = savedStates.back();
        savedStates.pop_back();
    }
}

void CairoNativeGraphicsOutput::clip() {
    {
        const AreaInView area(cr, clipView(), pathBounds, Afterwards::PathEnded);
        cairo_clip(cr);
    }
    pathEnded();
    state.clipView.reset();
}

const ClipView& CairoNativeGraphicsOutput::clipView() {
    if (!state.clipView) {
        state.clipView = ClipView::of(cr);
    }
    return *state.clipView;
}

void CairoNativeGraphicsOutput::transformChanged() {
    state.transformDrawable = isTransformDrawable(cr);
    cairo_get_matrix(cr, &state.toDevice);
}

void CairoNativeGraphicsOutput::addPathFromCairo() {
    DeviceBox user{};
    cairo_path_extents(cr, &user.left, &user.top, &user.right, &user.bottom);
    addToPath(user.left, user.top);
    addToPath(user.right, user.top);
    addToPath(user.left, user.bottom);
    addToPath(user.right, user.bottom);
    if (cairo_has_current_point(cr)) {
        double x = 0;
        double y = 0;
        cairo_get_current_point(cr, &x, &y);
        addToPath(x, y);
    }
}

void CairoNativeGraphicsOutput::translate(double tx, double ty) {
    cairo_translate(cr, tx, ty);
    transformChanged();
}

void CairoNativeGraphicsOutput::rotate(double angle) {
    cairo_rotate(cr, angle);
    transformChanged();
}

void CairoNativeGraphicsOutput::scale(double sx, double sy) {
    cairo_scale(cr, sx, sy);
    transformChanged();
}

void CairoNativeGraphicsOutput::moveTo(double x, double y) {
    cairo_move_to(cr, x, y);
    addToPath(x, y);
}

void CairoNativeGraphicsOutput::relMoveTo(double dx, double dy) {
    cairo_rel_move_to(cr, dx, dy);
    addPathFromCairo();
}

void CairoNativeGraphicsOutput::lineTo(double x, double y) {
    cairo_line_to(cr, x, y);
    addToPath(x, y);
}

void CairoNativeGraphicsOutput::relLineTo(double dx, double dy) {
    cairo_rel_line_to(cr, dx, dy);
    addPathFromCairo();
}

void CairoNativeGraphicsOutput::newPath() {
    cairo_new_path(cr);
    pathEnded();
}

void CairoNativeGraphicsOutput::newSubPath() {
    cairo_new_sub_path(cr);
}

NativeRenderCommandPath* CairoNativeGraphicsOutput::copyPath() {
    return new CairoNativeRenderCommandPath(cairo_copy_path(cr));
}

void CairoNativeGraphicsOutput::appendPath(NativeRenderCommandPath* path) {
    if (auto* cairoPath = dynamic_cast<CairoNativeRenderCommandPath*>(path)) {
        cairo_append_path(cr, cairoPath->getCairoPath());
        addPathFromCairo();
    }
}

void CairoNativeGraphicsOutput::closePath() {
    cairo_close_path(cr);
}

void CairoNativeGraphicsOutput::doSetColor(const NativeRenderCommandColor& colour) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
    // A colour is the same everywhere.
    state.source = {};
}

void CairoNativeGraphicsOutput::setColorPattern(NativeRenderCommandPattern* pattern) {
    if (auto* withPattern = dynamic_cast<RenderCommandResourceWithCairoPattern*>(pattern)) {
        cairo_pattern_t* cairoPattern = withPattern->getCairoPattern();
        // Set in its error state (a mesh patch ended before it began), it
        // would put the context into its own for good.
        if (cairo_pattern_status(cairoPattern) != CAIRO_STATUS_SUCCESS) {
            state.source = {false, nullptr};
            return;
        }
        cairo_set_source(cr, cairoPattern);
        state.source = {isPatternDrawable(cr, cairoPattern), cairoPattern, state.toDevice};
    }
}

void CairoNativeGraphicsOutput::setFontFace(NativeRenderCommandFontFace* face) {
    if (auto* cairoFace = dynamic_cast<CairoNativeFontFace*>(face)) {
        cairo_set_font_face(cr, cairoFace->getCairoFontFace());
    }
}

void CairoNativeGraphicsOutput::setFontSize(double size) {
    cairo_set_font_size(cr, size);
}

void CairoNativeGraphicsOutput::setScaledFont(NativeRenderCommandScaledFont* font) {
    if (auto* cairoFont = dynamic_cast<CairoNativeScaledFont*>(font)) {
        cairo_set_scaled_font(cr, cairoFont->getCairoScaledFont());
    }
}

void CairoNativeGraphicsOutput::setLineWidth(double width) {
    // cairo takes a width that is no number, and then can tell no part of a
    // stroke outside the target: it flattens every curve whole, which for
    // curves spanning device space asks for gigabytes. Such a width leaves
    // the width as it was, as Skia leaves it.
    if (!std::isnan(width)) {
        state.lineWidth = width;
        cairo_set_line_width(cr, std::min(width, StrokeInView::WIDEST_WIDTH_WHILE_BUILDING));
    }
}

void CairoNativeGraphicsOutput::setDash(const double* dashes, int count, double offset) {
    cairo_set_dash(cr, dashes, count, offset);
}

void CairoNativeGraphicsOutput::setLineCap(unsigned cap) {
    if (!isCairoLineCap(cap)) {
        logIgnoredCairoValue("line cap", cap);
        return;
    }
    cairo_set_line_cap(cr, static_cast<cairo_line_cap_t>(cap));
}

void CairoNativeGraphicsOutput::setLineJoin(unsigned join) {
    if (!isCairoLineJoin(join)) {
        logIgnoredCairoValue("line join", join);
        return;
    }
    cairo_set_line_join(cr, static_cast<cairo_line_join_t>(join));
}

void CairoNativeGraphicsOutput::setMiterLimit(double limit) {
    cairo_set_miter_limit(cr, limit);
}

void CairoNativeGraphicsOutput::setOperator(unsigned op) {
    if (!isCairoOperator(op)) {
        logIgnoredCairoValue("operator", op);
        return;
    }
    cairo_set_operator(cr, static_cast<cairo_operator_t>(op));
}

void CairoNativeGraphicsOutput::setTolerance(double tolerance) {
    // cairo raises a tolerance below its finest step to that step, but takes
    // one that is no number, and then halves curves for ever, until the
    // stack runs out: such a tolerance leaves the tolerance as it was.
    if (!std::isnan(tolerance)) {
        cairo_set_tolerance(cr, tolerance);
    }
}

void CairoNativeGraphicsOutput::setAntiAliasMode(unsigned mode) {
    if (!isCairoAntialias(mode)) {
        logIgnoredCairoValue("antialias mode", mode);
        return;
    }
    cairo_set_antialias(cr, static_cast<cairo_antialias_t>(mode));
}

NativeRenderCommandGradientPattern* CairoNativeGraphicsOutput::createLinearGradient(double x0, double y0,
                                                                                    double x1, double y1) {
    return new CairoNativeRenderCommandGradientPattern(cairo_pattern_create_linear(x0, y0, x1, y1));
}

NativeRenderCommandGradientPattern* CairoNativeGraphicsOutput::createRadialGradient(double cx0, double cy0,
                                                                                    double radius0,
                                                                                    double cx1, double cy1,
                                                                                    double radius1) {
    return new CairoNativeRenderCommandGradientPattern(
            cairo_pattern_create_radial(cx0, cy0, radius0, cx1, cy1, radius1));
}

NativeRenderCommandMeshPattern* CairoNativeGraphicsOutput::createMeshPattern() {
    return new CairoNativeRenderCommandMeshPattern(cairo_pattern_create_mesh());
}

bool CairoNativeGraphicsOutput::canDrawSource() const {
    // The stream may break a pattern after it was set, as it may before.
    return state.source.drawable &&
           (state.source.pattern == nullptr ||
            cairo_pattern_status(state.source.pattern) == CAIRO_STATUS_SUCCESS) &&
           state.transformDrawable;
}

void CairoNativeGraphicsOutput::fill() {
    if (canDrawSource()) {
        const SourceInView source = sourceInView();
        const AreaInView area(cr, clipView(), pathBounds, Afterwards::PathEnded);
        cairo_fill(cr);
    } else {
        cairo_new_path(cr);
    }
    pathEnded();
}

void CairoNativeGraphicsOutput::fillPreserve() {
    if (canDrawSource()) {
        const SourceInView source = sourceInView();
        const AreaInView area(cr, clipView(), pathBounds, Afterwards::PathKept);
        cairo_fill_preserve(cr);
    }
}

void CairoNativeGraphicsOutput::fillRectangles(const std::vector<FillRect>& rectangles) {
    fillRectanglesDirectly(cr, rectangles);
}

void CairoNativeGraphicsOutput::fillRectangle(long long x, long long y, int width, int height, int argb) {
    fillRectangleDirectly(cr, x, y, width, height, static_cast<uint32_t>(argb));
}

void CairoNativeGraphicsOutput::setFillRule(int rule) {
    if (!isCairoFillRule(rule)) {
        logIgnoredCairoValue("fill rule", rule);
        return;
    }
    cairo_set_fill_rule(cr, static_cast<cairo_fill_rule_t>(rule));
}

void CairoNativeGraphicsOutput::paint() {
    if (canDrawSource()) {
        const SourceInView source = sourceInView();
        cairo_paint(cr);
    }
}

void CairoNativeGraphicsOutput::paintWithAlpha(double alpha) {
    if (canDrawSource()) {
        const SourceInView source = sourceInView();
        cairo_paint_with_alpha(cr, alpha);
    }
}

void CairoNativeGraphicsOutput::stroke() {
    if (canDrawSource()) {
        const SourceInView source = sourceInView();
        const StrokeInView inView(cr, clipView(), pathBounds, state.lineWidth, Afterwards::PathEnded);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
    pathEnded();
}

void CairoNativeGraphicsOutput::strokePreserve() {
    if (canDrawSource()) {
        const SourceInView source = sourceInView();
        const StrokeInView inView(cr, clipView(), pathBounds, state.lineWidth, Afterwards::PathKept);
        cairo_stroke_preserve(cr);
    }
}

void CairoNativeGraphicsOutput::mask(NativeRenderCommandSurface* surface, double x, double y) {
    maskWith(surface, x, y);
}

void CairoNativeGraphicsOutput::maskWith(NativeRenderCommandResource* resource, double x, double y) {
    cairo_surface_t* surface = usableSurfaceOf(resource);
    if (surface == nullptr) {
        return;
    }
    const PlacedSurface mask(surface, x, y);
    if (canDrawSource() && isPatternDrawable(cr, mask.pattern)) {
        const SourceInView source = sourceInView();
        cairo_save(cr);
        cairo_mask(cr, mask.pattern);
        cairo_restore(cr);
    }
}

void CairoNativeGraphicsOutput::showText(const char* utf8) {
    if (isFontSizeDrawable(cr) && canDrawSource()) {
        {
            const SourceInView source = sourceInView();
            cairo_show_text(cr, utf8);
        }
        // The current point moves on past the text.
        addPathFromCairo();
    }
}

void CairoNativeGraphicsOutput::drawText(double x, double y, const char* utf8,
                                         const NativeRenderCommandColor& colour) {
    // The font is made under the transform, though only its translation places the text.
    if (state.transformDrawable) {
        graphics::drawText(cr, utf8, x, y, colour.r, colour.g, colour.b, colour.a, 1);
        // Without a scaled font, cairo shows it from (x, y).
        addPathFromCairo();
    }
}

void CairoNativeGraphicsOutput::drawVerticalText(double x, double y, const char* utf8,
                                                 const NativeRenderCommandColor& colour, bool clockwise) {
    // Turned, a transform too degenerate to draw under may no longer invert,
    // and cairo would stop drawing for good.
    if (!state.transformDrawable) {
        return;
    }
    cairo_save(cr);
    cairo_move_to(cr, x, y);
    // Clockwise text reads downward, the other upward.
    cairo_rotate(cr, clockwise ? std::numbers::pi / 2 : -std::numbers::pi / 2);
    if (isFontSizeDrawable(cr)) {
        cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
        cairo_show_text(cr, utf8);
    }
    cairo_restore(cr);
    // The path is no part of the state cairo restores.
    addPathFromCairo();
}

void CairoNativeGraphicsOutput::rectangle(double x, double y, double width, double height) {
    cairo_rectangle(cr, x, y, width, height);
    pathBounds.addRectangle(state.toDevice, x, y, width, height);
}

void CairoNativeGraphicsOutput::paintStripedRect(long long x, long long y, int width, int height,
                                                 const NativeRenderCommandColor& a,
                                                 const NativeRenderCommandColor& b, long long offset,
                                                 int stripeWidth) {
    // The stripes are turned: see drawVerticalText.
    if (state.transformDrawable) {
        NativeRenderCommandGraphicsOutput::paintStripedRect(x, y, width, height, a, b, offset, stripeWidth);
    }
}

void CairoNativeGraphicsOutput::paintWaveform(long long x, long long y, int width, int height,
                                              int oversampling, base::core::MemoryInputStream& stream) {
    paintWaveformDirectly(cr, x, y, width, height, oversampling, stream);
}

void CairoNativeGraphicsOutput::roundedRectangle(double x, double y, double width, double height,
                                                 double radius, int corners) {
    appendRoundedRectangle(cr, x, y, width, height, radius, corners);
    addPathFromCairo();
}

void CairoNativeGraphicsOutput::arc(double xc, double yc, double radius, double angle1, double angle2) {
    const ArcAngles angles = arcWithinTwoTurns(angle1, angle2);
    cairo_arc(cr, xc, yc, radius, angles.start, angles.end);
    addPathFromCairo();
}

void CairoNativeGraphicsOutput::arcNegative(double xc, double yc, double radius, double angle1,
                                            double angle2) {
    const ArcAngles angles = arcNegativeWithinTwoTurns(angle1, angle2);
    cairo_arc_negative(cr, xc, yc, radius, angles.start, angles.end);
    addPathFromCairo();
}

void CairoNativeGraphicsOutput::curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
    addToPath(x1, y1);
    addToPath(x2, y2);
    addToPath(x3, y3);
}

void CairoNativeGraphicsOutput::relCurveTo(double dx1, double dy1, double dx2, double dy2, double dx3,
                                           double dy3) {
    double x = 0;
    double y = 0;
    cairo_get_current_point(cr, &x, &y);
    cairo_rel_curve_to(cr, dx1, dy1, dx2, dy2, dx3, dy3);
    addToPath(x + dx1, y + dy1);
    addToPath(x + dx2, y + dy2);
    addToPath(x + dx3, y + dy3);
}

void CairoNativeGraphicsOutput::paintOffscreenImage(NativeRenderCommandOffScreenImage* image, double x,
                                                    double y, int filter) {
    cairo_surface_t* surface = usableSurfaceOf(image);
    if (surface == nullptr) {
        return;
    }
    const PlacedSurface source(surface, x, y);
    if (!isPatternDrawable(cr, source.pattern)) {
        return;
    }
    if (isCairoFilter(filter)) {
        cairo_pattern_set_filter(source.pattern, static_cast<cairo_filter_t>(filter));
    } else {
        logIgnoredCairoValue("image filter", filter);
    }
    cairo_save(cr);
    cairo_set_source(cr, source.pattern);
    cairo_paint(cr);
    cairo_restore(cr);
}

void CairoNativeGraphicsOutput::paintOffscreenImageWithAlpha(NativeRenderCommandOffScreenImage* image,
                                                             double x, double y, double alpha) {
    cairo_surface_t* surface = usableSurfaceOf(image);
    if (surface == nullptr) {
        return;
    }
    const PlacedSurface source(surface, x, y);
    if (isPatternDrawable(cr, source.pattern)) {
        cairo_save(cr);
        cairo_set_source(cr, source.pattern);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    }
}

std::optional<NativeRenderCommandGraphicsOutput::Extents> CairoNativeGraphicsOutput::getVisibleExtents()
        const {
    Extents visible{};
    cairo_clip_extents(cr, &visible.left, &visible.top, &visible.right, &visible.bottom);
    return visible;
}

double CairoNativeGraphicsOutput::userXPerPixel() const {
    // How far user x changes along each device unit vector; together, how
    // far it changes at most along a pixel in any direction.
    const cairo_matrix_t inverse = deviceToUser(cr);
    const double perPixel = std::hypot(inverse.xx, inverse.xy);
    return std::isfinite(perPixel) ? perPixel : 0;
}

void CairoNativeGraphicsOutput::maskOffscreenImage(NativeRenderCommandOffScreenImage* image, double x,
                                                   double y) {
    maskWith(image, x, y);
}

}  // namespace harlix::graphics
