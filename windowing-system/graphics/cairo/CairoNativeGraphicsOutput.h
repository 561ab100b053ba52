#pragma once

#include <cairo.h>

#include <optional>
#include <vector>

#include "windowing-system/graphics/cairo/CairoDrawingInView.h"
#include "windowing-system/graphics/cairo/DrawableTransform.h"
#include "windowing-system/graphics/core/NativeRenderCommandGraphicsOutput.h"

namespace harlix::graphics {

// The drawing output of the Cairo backend: one cairo context on a target
// surface, almost every operation the cairo call of the same meaning.
// Rectangle batches, single rectangle fills, waveforms and drawText write the
// target's pixels directly. Enumerated values that cairo does not know are
// logged and ignored. The colour adjustment is the executor's business.
class CairoNativeGraphicsOutput : public NativeRenderCommandGraphicsOutput {
public:
    explicit CairoNativeGraphicsOutput(cairo_surface_t* target) : cr(cairo_create(target)) {
        transformChanged();
    }
    ~CairoNativeGraphicsOutput() override { cairo_destroy(cr); }

    cairo_t* getCairoContext() const { return cr; }
    // What the output knows of where the path it builds lies.
    const DevicePathBounds& getPathBounds() const { return pathBounds; }

    void save() override;
    void restore() override;
    void clip() override;
    void translate(double tx, double ty) override;
    void rotate(double angle) override;
    void scale(double sx, double sy) override;
    void moveTo(double x, double y) override;
    void relMoveTo(double dx, double dy) override;
    void lineTo(double x, double y) override;
    void relLineTo(double dx, double dy) override;
    void newPath() override;
    void newSubPath() override;
    NativeRenderCommandPath* copyPath() override;
    void appendPath(NativeRenderCommandPath* path) override;
    void closePath() override;
    void doSetColor(const NativeRenderCommandColor& colour) override;
    void setColorPattern(NativeRenderCommandPattern* pattern) override;
    void setFontFace(NativeRenderCommandFontFace* face) override;
    void setFontSize(double size) override;
    void setScaledFont(NativeRenderCommandScaledFont* font) override;
    void setLineWidth(double width) override;
    void setDash(const double* dashes, int count, double offset) override;
    void setLineCap(unsigned cap) override;
    void setLineJoin(unsigned join) override;
    void setMiterLimit(double limit) override;
    void setOperator(unsigned op) override;
    void setTolerance(double tolerance) override;
    void setAntiAliasMode(unsigned mode) override;
    NativeRenderCommandGradientPattern* createLinearGradient(double x0, double y0, double x1,
                                                             double y1) override;
    NativeRenderCommandGradientPattern* createRadialGradient(double cx0, double cy0, double radius0,
                                                             double cx1, double cy1, double radius1) override;
    NativeRenderCommandMeshPattern* createMeshPattern() override;
    void fill() override;
    void fillPreserve() override;
    void fillRectangles(const std::vector<FillRect>& rectangles) override;
    void fillRectangle(long long x, long long y, int width, int height, int argb) override;
    void setFillRule(int rule) override;
    void paint() override;
    void paintWithAlpha(double alpha) override;
    void stroke() override;
    void strokePreserve() override;
    void mask(NativeRenderCommandSurface* surface, double x, double y) override;
    void showText(const char* utf8) override;
    void drawText(double x, double y, const char* utf8, const NativeRenderCommandColor& colour) override;
    void drawVerticalText(double x, double y, const char* utf8, const NativeRenderCommandColor& colour,
                          bool clockwise) override;
    void rectangle(double x, double y, double width, double height) override;
    // The base's stripes, where the transform lets them be drawn.
    void paintStripedRect(long long x, long long y, int width, int height, const NativeRenderCommandColor& a,
                          const NativeRenderCommandColor& b, long long offset, int stripeWidth) override;
    void paintWaveform(long long x, long long y, int width, int height, int oversampling,
                       base::core::MemoryInputStream& stream) override;
    void roundedRectangle(double x, double y, double width, double height, double radius,
                          int corners) override;
    void arc(double xc, double yc, double radius, double angle1, double angle2) override;
    void arcNegative(double xc, double yc, double radius, double angle1, double angle2) override;
    void curveTo(double x1, double y1, double x2, double y2, double x3, double y3) override;
    void relCurveTo(double dx1, double dy1, double dx2, double dy2, double dx3, double dy3) override;
    void paintOffscreenImage(NativeRenderCommandOffScreenImage* image, double x, double y,
                             int filter) override;
    void paintOffscreenImageWithAlpha(NativeRenderCommandOffScreenImage* image, double x, double y,
                                      double alpha) override;
    void maskOffscreenImage(NativeRenderCommandOffScreenImage* image, double x, double y) override;
    void flush() override {}
    // cairo's clip extents, which the target's extent bounds.
    std::optional<Extents> getVisibleExtents() const override;
    // From cairo's inverse of the transform.
    double userXPerPixel() const override;

private:
    // Whether the current source can be drawn under the current transform
    // (DrawableTransform.h); the drawing operations draw nothing where not.
    bool canDrawSource() const;
    // Where drawings can show, worked out once for each clip.
    const ClipView& clipView();
    // The source as drawings that can show need it.
    SourceInView sourceInView() { return {cr, state.source.pattern, state.source.placedUnder, clipView()}; }
    // After the transform changed.
    void transformChanged();
    // The point, given in user space, joins the path's bounds.
    void addToPath(double x, double y) { pathBounds.add(state.toDevice, x, y); }
    // After cairo added to the path in ways not worth following: its extents
    // of the path, and the current point, which they leave out when it stands
    // alone, join the bounds.
    void addPathFromCairo();
    // After a drawing that ends the path.
    void pathEnded() { pathBounds.reset(); }
    // Paints the source through the surface of a resource of this backend.
    void maskWith(NativeRenderCommandResource* resource, double x, double y);

    cairo_t* const cr;
    // The source as set: whether it was drawable under the transform it was
    // set under, where cairo places it, and its pattern, which cairo holds
    // while it is the source (null for a colour). Asking cairo for its
    // source instead would make cairo allocate one for a colour, which it
    // does not always free.
    struct Source {
        bool drawable = true;
        cairo_pattern_t* pattern = nullptr;
        cairo_matrix_t placedUnder{1, 0, 0, 1, 0, 0};
    };
    // What the output keeps of the state beside cairo, saved and restored
    // with cairo's: the source; the line width asked for, of which cairo
    // holds at most StrokeInView::WIDEST_WIDTH_WHILE_BUILDING until a stroke;
    // and what it worked out of cairo's transform and clip, which change only
    // through the output. A drawing asks for both, and working out the clip's
    // extents in device space would cost a small fill a third more.
    struct State {
        Source source;
        double lineWidth = DEFAULT_LINE_WIDTH;
        bool transformDrawable = true;
        cairo_matrix_t toDevice{1, 0, 0, 1, 0, 0};
        std::optional<ClipView> clipView;
    };
    static constexpr double DEFAULT_LINE_WIDTH = 2;
    State state;
    std::vector<State> savedStates;
    // The path is no part of the saved state.
    DevicePathBounds pathBounds;
};

}  // namespace harlix::graphics
