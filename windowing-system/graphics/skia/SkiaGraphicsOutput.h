/*
 * Brings together the three things a render command works on: the canvas that receives the
 * drawing, the stack of states that setters fill, and the provider the surface comes from. Setters
 * and path commands change the top state, and drawing commands combine it with the canvas's matrix
 * and clip. Pairs such as fill and fillPreserve share one private helper that differs only in
 * whether the path survives. The provider may go first, which leaves a null pointer, while the
 * output's own reference to the surface keeps the canvas usable.
 */
#pragma once

#include <skia/core/SkCanvas.h>
#include <skia/core/SkRefCnt.h>
#include <skia/core/SkSurface.h>

#include "windowing-system/graphics/core/NativeRenderCommandGraphicsOutput.h"
#include "windowing-system/graphics/skia/SkiaMeshShaders.h"
#include "windowing-system/graphics/skia/SkiaStateStack.h"
#include "windowing-system/graphics/skia/SkiaSurfaceProvider.h"

namespace harlix::graphics {

class SkiaOffScreenImage;

// Draws render commands on the canvas of a surface provider: cairo's model of
// a current path, source and saved states mapped onto Skia's canvas, paint
// and path. The canvas is public: the visualisers draw on it directly.
class SkiaGraphicsOutput : public NativeRenderCommandGraphicsOutput {
public:
    // The provider must have a surface ready: its canvas is fetched and saved during construction.
    explicit SkiaGraphicsOutput(SkiaSurfaceProvider& provider);
    // Signs off from the provider if it is still attached, but leaves the canvas's save levels
    // alone; beforeDelete is what unwinds them.
    ~SkiaGraphicsOutput() override;

    // Returns the canvas to where it was before this output existed.
    void beforeDelete() override;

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
    // Accepted without effect: the path and its current point stay as they are.
    void newSubPath() override {}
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
    // Accepted without effect: Skia chooses the precision of its curves itself.
    void setTolerance(double) override {}
    void setAntiAliasMode(unsigned mode) override;
    NativeRenderCommandGradientPattern* createLinearGradient(double x0, double y0, double x1,
                                                             double y1) override;
    NativeRenderCommandGradientPattern* createRadialGradient(double cx0, double cy0, double radius0,
                                                             double cx1, double cy1, double radius1) override;
    NativeRenderCommandMeshPattern* createMeshPattern() override;
    void fill() override;
    void fillPreserve() override;
    // Draws with paints of its own, so the current source and operator play no part. Fewer than 32
    // rectangles are drawn singly at edges truncated to whole units, larger batches at their exact
    // edges or on the pixels a mesh would cover.
    void fillRectangles(const std::vector<FillRect>& rectangles) override;
    // argb holds alpha in its top byte, so an opaque colour arrives as a negative number:
    // 0xFF000000 is -16777216.
    void fillRectangle(long long x, long long y, int width, int height, int argb) override;
    void setFillRule(int rule) override;
    void paint() override;
    void paintWithAlpha(double alpha) override;
    void stroke() override;
    void strokePreserve() override;
    void mask(NativeRenderCommandSurface* surface, double x, double y) override;
    void showText(const char* utf8) override;
    // The colour is for this call only; the current source is still in place afterwards.
    void drawText(double x, double y, const char* utf8, const NativeRenderCommandColor& colour) override;
    void drawVerticalText(double x, double y, const char* utf8, const NativeRenderCommandColor& colour,
                          bool clockwise) override;
    void rectangle(double x, double y, double width, double height) override;
    void paintStripedRect(long long x, long long y, int width, int height, const NativeRenderCommandColor& a,
                          const NativeRenderCommandColor& b, long long offset, int stripeWidth) override;
    void blurRect(int x, int y, int width, int height, float sigmaX, float sigmaY) override;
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
    // Consumes an inline block's data even when it refuses to draw it, so that the stream stands
    // at the next command.
    void batchedCommands(base::core::MemoryInputStream& stream) override;
    void flush() override {}

    // Called by a provider that goes before its outputs.
    void detachFromProvider() { provider = nullptr; }
    // Null once beforeDelete has run or the provider has detached itself.
    SkiaSurfaceProvider* getProvider() const { return provider; }
    // A push or pop made through this reference does not touch the canvas, so it needs a matching
    // save or restore there.
    SkiaStateStack& getStateStack() { return stateStack; }

    // Belongs to the surface and is valid as long as that is. Whoever draws on it directly must
    // leave its save count as found, or the next restore undoes the wrong level.
    SkCanvas* canvas;

private:
    // Ask again after a save or restore instead of keeping the reference, since another entry is
    // on top by then.
    SkiaStateStack::State& state() { return stateStack.top(); }
    SkPathBuilder& path() { return stateStack.top().path; }
    // Maps the points already in the path through a change of the canvas matrix.
    void transformPath(const SkMatrix& matrix);
    // keepPath is the difference between cairo's fill, which ends by clearing the path, and
    // fill_preserve.
    void fillPath(bool keepPath);
    void strokePath(bool keepPath);
    // The current mesh pattern, or null.
    SkiaMeshPattern* meshPattern();
    void drawMeshPatch(const SkiaMeshPattern& mesh);
    // The font comes from the current state but the paint from the caller, which lets drawText use
    // its own colour.
    void drawTextAt(float x, float y, const char* utf8, const SkPaint& paint);
    void maskWith(SkiaOffScreenImage& source, double x, double y);
    void arcTo(double xc, double yc, double radius, double angle1, double angle2, float sweep);
    // Chooses between GPU meshes and the fallbacks in fillRectangles and batchedCommands.
    bool canDrawMeshes() const;
    // Read afresh for each batch, so a changed setting shows from the next one on. Two zeros mean
    // that colours stay as they are.
    MeshColorAdjustment meshColorAdjustment() const;

    // Not owned, and null after either side has let go, so check it before use.
    SkiaSurfaceProvider* provider;
    // Holding this reference keeps the canvas alive even after the provider has detached.
    sk_sp<SkSurface> surface;
    SkiaStateStack stateStack;
    // Shared with the gradients made on this output.
    base::core::SmartPtr<SkiaOutputColorAdjustment> colorAdjustment;
};

}  // namespace harlix::graphics
