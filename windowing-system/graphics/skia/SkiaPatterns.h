#pragma once

#include <array>
#include <bitset>
#include <vector>

#include <skia/core/SkColor.h>
#include <skia/core/SkPoint.h>
#include <skia/core/SkRefCnt.h>
#include <skia/core/SkShader.h>

#include "base/core/Object.h"
#include "windowing-system/graphics/core/NativeRenderCommandGraphicsOutput.h"
#include "windowing-system/graphics/core/NativeRenderCommandResource.h"

// A source of colour for Skia paints. Every change clears compiled; the
// drawing state compiles it again when it is next used.
class SkiaPattern : public base::core::RefCountable {
public:
    // Null when the pattern draws without a shader.
    virtual sk_sp<SkShader> getSkiaShader() = 0;
    virtual void doCompile() = 0;

    bool isCompiled() const { return compiled; }
    void compileIfChanged() {
        if (!compiled) {
            doCompile();
            compiled = true;
        }
    }

protected:
    bool compiled = false;
};

namespace harlix::graphics {

// Stops of a gradient in the order added; clamp tiling, sRGB colours.
class SkiaGradientPattern : public SkiaPattern {
public:
    void addStop(float offset, const SkColor4f& colour) {
        compiled = false;
        offsets.push_back(offset);
        colours.push_back(colour);
    }
    sk_sp<SkShader> getSkiaShader() override { return shader; }

protected:
    std::vector<float> offsets;
    std::vector<SkColor4f> colours;
    sk_sp<SkShader> shader;
};

class SkiaLinearGradientPattern final : public SkiaGradientPattern {
public:
    SkiaLinearGradientPattern(SkPoint start, SkPoint end) : points{start, end} {}
    void doCompile() override;

private:
    SkPoint points[2];
};

class SkiaTwoPointConicalGradientPattern final : public SkiaGradientPattern {
public:
    SkiaTwoPointConicalGradientPattern(SkPoint startCentre, float startRadius, SkPoint endCentre,
                                       float endRadius)
        : startCentre(startCentre), endCentre(endCentre), startRadius(startRadius), endRadius(endRadius) {}
    void doCompile() override;

private:
    SkPoint startCentre;
    SkPoint endCentre;
    float startRadius;
    float endRadius;
};

// One Coons patch: four cubic sides of three points each, corners at 0, 3, 6, 9.
class SkiaMeshPattern final : public SkiaPattern {
public:
    static constexpr size_t POINT_COUNT = 12;

    void beginPatch();
    void endPatch();
    void moveTo(SkPoint point);
    void lineTo(SkPoint point);
    void curveTo(SkPoint control1, SkPoint control2, SkPoint end);
    void setCornerColor(int corner, SkColor colour);

    sk_sp<SkShader> getSkiaShader() override { return nullptr; }
    void doCompile() override {}

    const std::array<SkPoint, POINT_COUNT>& getPoints() const { return points; }
    const std::array<SkColor, 4>& getCornerColors() const { return cornerColors; }

private:
    void appendSide(SkPoint control1, SkPoint control2, SkPoint end);

    SkPoint startPoint{0, 0};
    SkPoint currentPoint{0, 0};
    std::array<SkPoint, POINT_COUNT> points{};
    size_t pointCount = 0;
    std::array<SkColor, 4> cornerColors{SK_ColorBLACK, SK_ColorBLACK, SK_ColorBLACK, SK_ColorBLACK};
    // The corners given a colour since the patch began.
    std::bitset<4> setCorners;
};

// The colour adjustment of an output as the gradients made on it see it: the
// output's own while it lives, and once it has gone, the factors it last had.
// The output and its gradients share it, so that a gradient may outlive the
// output.
class SkiaOutputColorAdjustment final : public base::core::RefCountable {
public:
    explicit SkiaOutputColorAdjustment(const NativeRenderCommandGraphicsOutput& output) : output(&output) {}

    NativeRenderCommandColor adjust(const NativeRenderCommandColor& colour) const;
    // Called by the output as it goes.
    void outputGone();

private:
    const NativeRenderCommandGraphicsOutput* output;
    float midtones = 0;
    float blacklevel = 0;
};

// The resources that render commands fill. A gradient's stops go through the
// colour adjustment of the output that made it.
class NativeSkiaGradientPattern final : public NativeRenderCommandGradientPattern {
public:
    NativeSkiaGradientPattern(SkiaGradientPattern* pattern,
                              const base::core::SmartPtr<SkiaOutputColorAdjustment>& adjustment)
        : pattern(pattern), adjustment(adjustment) {}
    void addColorStop(double offset, const NativeRenderCommandColor& colour) override;
    const base::core::SmartPtr<SkiaGradientPattern>& getPattern() const { return pattern; }

private:
    base::core::SmartPtr<SkiaGradientPattern> pattern;
    base::core::SmartPtr<SkiaOutputColorAdjustment> adjustment;
};

class NativeSkiaMeshPattern final : public NativeRenderCommandMeshPattern {
public:
    NativeSkiaMeshPattern() : pattern(new SkiaMeshPattern()) {}
    void beginPatch() override { pattern->beginPatch(); }
    void endPatch() override { pattern->endPatch(); }
    void moveTo(double x, double y) override;
    void lineTo(double x, double y) override;
    void curveTo(double x1, double y1, double x2, double y2, double x3, double y3) override;
    void setCornerColor(int corner, const NativeRenderCommandColor& colour) override;
    const base::core::SmartPtr<SkiaMeshPattern>& getPattern() const { return pattern; }

private:
    base::core::SmartPtr<SkiaMeshPattern> pattern;
};

}  // namespace harlix::graphics
