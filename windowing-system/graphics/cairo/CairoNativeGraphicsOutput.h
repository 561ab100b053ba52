#pragma once

#include <cairo.h>

#include <vector>

#include "windowing-system/graphics/cairo/AreaWithinReach.h"
#include "windowing-system/graphics/core/NativeRenderCommandGraphicsOutput.h"

namespace harlix::graphics {

// The drawing output of the Cairo backend: one cairo context on a target
// surface, almost every operation the cairo call of the same meaning.
// Rectangle batches, single rectangle fills, waveforms and drawText write the
// target's pixels directly. Enumerated values that cairo does not know are
// logged and ignored. The colour adjustment is the executor's business.
class CairoNativeGraphicsOutput : public NativeRenderCommandGraphicsOutput {
public:
    // cairo misplaces the points of a path built while its line width is
    // 2^23 units or more: a move to (1, 2) lands on a corner of device space.
    // It is given no wider a width than this until a stroke, which is given
    // the width asked for, as BoundedLineWidth bounds it.
    static constexpr double WIDEST_WIDTH_WHILE_BUILDING = 4194304;

    explicit CairoNativeGraphicsOutput(cairo_surface_t* target) : cr(cairo_create(target)) {}
    ~CairoNativeGraphicsOutput() override { cairo_destroy(cr); }

    cairo_t* getCairoContext() const { return cr; }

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
    };
    // What the output keeps of the state beside cairo, saved and restored
    // with cairo's: the source, and the line width asked for, of which cairo
    // holds at most WIDEST_WIDTH_WHILE_BUILDING until a stroke.
    struct State {
        Source source;
        double lineWidth = DEFAULT_LINE_WIDTH;
    };
    static constexpr double DEFAULT_LINE_WIDTH = 2;
    State state;
    std::vector<State> savedStates;
    AreaWithinReach::LastCut lastCut;
};

}  // namespace harlix::graphics
