#pragma once

#include <string>
#include <vector>

#include "graphics/CallLog.h"
#include "windowing-system/graphics/core/NativeRenderCommandGraphicsOutput.h"

// A drawing output that records each call with its arguments. The striped
// rectangle, blur and batch are recorded as calls too (a batch by the bytes
// the base framing consumed); tests of the base behaviour call the base
// operations on it explicitly. Paths and patterns it makes record as well.
namespace harlix::testing {

class RecordingGraphicsOutput : public graphics::NativeRenderCommandGraphicsOutput, public Recorder {
public:
    using Recorder::Recorder;
    using Color = graphics::NativeRenderCommandColor;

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
    graphics::NativeRenderCommandPath* copyPath() override;
    void appendPath(graphics::NativeRenderCommandPath* path) override;
    void closePath() override;
    void doSetColor(const Color& colour) override;
    void setColorPattern(graphics::NativeRenderCommandPattern* pattern) override;
    void setFontFace(graphics::NativeRenderCommandFontFace* face) override;
    void setFontSize(double size) override;
    void setScaledFont(graphics::NativeRenderCommandScaledFont* font) override;
    void setLineWidth(double width) override;
    void setDash(const double* dashes, int count, double offset) override;
    void setLineCap(unsigned cap) override;
    void setLineJoin(unsigned join) override;
    void setMiterLimit(double limit) override;
    void setOperator(unsigned op) override;
    void setTolerance(double tolerance) override;
    void setAntiAliasMode(unsigned mode) override;
    graphics::NativeRenderCommandGradientPattern* createLinearGradient(double x0, double y0, double x1,
                                                                       double y1) override;
    graphics::NativeRenderCommandGradientPattern* createRadialGradient(double cx0, double cy0, double radius0,
                                                                       double cx1, double cy1,
                                                                       double radius1) override;
    graphics::NativeRenderCommandMeshPattern* createMeshPattern() override;
    void fill() override;
    void fillPreserve() override;
    void fillRectangles(const std::vector<graphics::FillRect>& rectangles) override;
    void fillRectangle(long long x, long long y, int width, int height, int argb) override;
    void setFillRule(int rule) override;
    void paint() override;
    void paintWithAlpha(double alpha) override;
    void stroke() override;
    void strokePreserve() override;
    void mask(graphics::NativeRenderCommandSurface* surface, double x, double y) override;
    void showText(const char* utf8) override;
    void drawText(double x, double y, const char* utf8, const Color& colour) override;
    void drawVerticalText(double x, double y, const char* utf8, const Color& colour, bool clockwise) override;
    void rectangle(double x, double y, double width, double height) override;
    void paintStripedRect(long long x, long long y, int width, int height, const Color& a, const Color& b,
                          long long offset, int stripeWidth) override;
    void blurRect(int x, int y, int width, int height, float sigmaX, float sigmaY) override;
    // Records the variant and each column: "-" when absent, else the colour
    // and the low/high pairs.
    void paintWaveform(long long x, long long y, int width, int height, int oversampling,
                       base::core::MemoryInputStream& stream) override;
    void roundedRectangle(double x, double y, double width, double height, double radius,
                          int corners) override;
    void embossRoundedRectangle(double x, double y, double width, double height, double radius,
                                const Color& light, const Color& dark, int corners) override;
    void arc(double xc, double yc, double radius, double angle1, double angle2) override;
    void arcNegative(double xc, double yc, double radius, double angle1, double angle2) override;
    void curveTo(double x1, double y1, double x2, double y2, double x3, double y3) override;
    void relCurveTo(double dx1, double dy1, double dx2, double dy2, double dx3, double dy3) override;
    void paintOffscreenImage(graphics::NativeRenderCommandOffScreenImage* image, double x, double y,
                             int filter) override;
    void paintOffscreenImageWithAlpha(graphics::NativeRenderCommandOffScreenImage* image, double x, double y,
                                      double alpha) override;
    void maskOffscreenImage(graphics::NativeRenderCommandOffScreenImage* image, double x, double y) override;
    void batchedCommands(base::core::MemoryInputStream& stream) override;
    void flush() override;
};

}  // namespace harlix::testing
