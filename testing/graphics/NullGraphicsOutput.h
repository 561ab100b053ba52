#pragma once

#include "windowing-system/graphics/core/NativeRenderCommandGraphicsOutput.h"

// A drawing output that draws nothing, for measuring what surrounds the
// drawing. It still reads the waveform and batch data that belong to it, so
// that the stream stays in step.
namespace harlix::testing {

class NullGraphicsOutput : public graphics::NativeRenderCommandGraphicsOutput {
public:
    using Color = graphics::NativeRenderCommandColor;

    void save() override {}
    void restore() override {}
    void clip() override {}
    void translate(double, double) override {}
    void rotate(double) override {}
    void scale(double, double) override {}
    void moveTo(double, double) override {}
    void relMoveTo(double, double) override {}
    void lineTo(double, double) override {}
    void relLineTo(double, double) override {}
    void newPath() override {}
    void newSubPath() override {}
    graphics::NativeRenderCommandPath* copyPath() override { return new graphics::NativeRenderCommandPath(); }
    void appendPath(graphics::NativeRenderCommandPath*) override {}
    void closePath() override {}
    void doSetColor(const Color&) override {}
    void setColorPattern(graphics::NativeRenderCommandPattern*) override {}
    void setFontFace(graphics::NativeRenderCommandFontFace*) override {}
    void setFontSize(double) override {}
    void setScaledFont(graphics::NativeRenderCommandScaledFont*) override {}
    void setLineWidth(double) override {}
    void setDash(const double*, int, double) override {}
    void setLineCap(unsigned) override {}
    void setLineJoin(unsigned) override {}
    void setMiterLimit(double) override {}
    void setOperator(unsigned) override {}
    void setTolerance(double) override {}
    void setAntiAliasMode(unsigned) override {}
    graphics::NativeRenderCommandGradientPattern* createLinearGradient(double, double, double,
                                                                       double) override;
    graphics::NativeRenderCommandGradientPattern* createRadialGradient(double, double, double, double, double,
                                                                       double) override;
    graphics::NativeRenderCommandMeshPattern* createMeshPattern() override;
    void fill() override {}
    void fillPreserve() override {}
    void fillRectangles(const std::vector<graphics::FillRect>&) override {}
    void fillRectangle(long long, long long, int, int, int) override {}
    void setFillRule(int) override {}
    void paint() override {}
    void paintWithAlpha(double) override {}
    void stroke() override {}
    void strokePreserve() override {}
    void mask(graphics::NativeRenderCommandSurface*, double, double) override {}
    void showText(const char*) override {}
    void drawText(double, double, const char*, const Color&) override {}
    void drawVerticalText(double, double, const char*, const Color&, bool) override {}
    void rectangle(double, double, double, double) override {}
    void paintWaveform(long long, long long, int width, int, int oversampling,
                       base::core::MemoryInputStream& stream) override;
    void roundedRectangle(double, double, double, double, double, int) override {}
    void arc(double, double, double, double, double) override {}
    void arcNegative(double, double, double, double, double) override {}
    void curveTo(double, double, double, double, double, double) override {}
    void relCurveTo(double, double, double, double, double, double) override {}
    void paintOffscreenImage(graphics::NativeRenderCommandOffScreenImage*, double, double, int) override {}
    void paintOffscreenImageWithAlpha(graphics::NativeRenderCommandOffScreenImage*, double, double,
                                      double) override {}
    void maskOffscreenImage(graphics::NativeRenderCommandOffScreenImage*, double, double) override {}
    void flush() override {}
};

}  // namespace harlix::testing
