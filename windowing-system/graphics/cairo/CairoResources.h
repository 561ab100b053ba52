#pragma once

#include <cairo.h>

#include "windowing-system/graphics/core/NativeRenderCommandResource.h"

namespace harlix::graphics {

// What the Cairo output needs of a resource that stands for a cairo surface.
class RenderCommandResourceWithCairoSurface {
public:
    virtual cairo_surface_t* getCairoSurface() const = 0;

protected:
    ~RenderCommandResourceWithCairoSurface() = default;
};

// What the Cairo output needs of a resource that stands for a cairo pattern.
class RenderCommandResourceWithCairoPattern {
public:
    virtual cairo_pattern_t* getCairoPattern() const = 0;

protected:
    ~RenderCommandResourceWithCairoPattern() = default;
};

// A saved path; owns it.
class CairoNativeRenderCommandPath : public NativeRenderCommandPath {
public:
    explicit CairoNativeRenderCommandPath(cairo_path_t* path) : path(path) {}
    ~CairoNativeRenderCommandPath() override { cairo_path_destroy(path); }

    const cairo_path_t* getCairoPath() const { return path; }

private:
    cairo_path_t* const path;
};

// A linear or radial gradient; owns its pattern. Stops take colours unadjusted.
class CairoNativeRenderCommandGradientPattern : public NativeRenderCommandGradientPattern,
                                                public RenderCommandResourceWithCairoPattern {
public:
    explicit CairoNativeRenderCommandGradientPattern(cairo_pattern_t* pattern) : pattern(pattern) {}
    ~CairoNativeRenderCommandGradientPattern() override { cairo_pattern_destroy(pattern); }

    void addColorStop(double offset, const NativeRenderCommandColor& colour) override;
    cairo_pattern_t* getCairoPattern() const override { return pattern; }

private:
    cairo_pattern_t* const pattern;
};

// A mesh of patches; owns its pattern. Corner colours are used unadjusted.
class CairoNativeRenderCommandMeshPattern : public NativeRenderCommandMeshPattern,
                                            public RenderCommandResourceWithCairoPattern {
public:
    explicit CairoNativeRenderCommandMeshPattern(cairo_pattern_t* pattern) : pattern(pattern) {}
    ~CairoNativeRenderCommandMeshPattern() override { cairo_pattern_destroy(pattern); }

    void beginPatch() override;
    void endPatch() override;
    void moveTo(double x, double y) override;
    void lineTo(double x, double y) override;
    void curveTo(double x1, double y1, double x2, double y2, double x3, double y3) override;
    void setCornerColor(int corner, const NativeRenderCommandColor& colour) override;
    cairo_pattern_t* getCairoPattern() const override { return pattern; }

private:
    cairo_pattern_t* const pattern;
};

// A font face that Java made and keeps: the wrapper does not own it.
class CairoNativeFontFace : public NativeRenderCommandFontFace {
public:
    explicit CairoNativeFontFace(cairo_font_face_t* face) : face(face) {}
    cairo_font_face_t* getCairoFontFace() const { return face; }

private:
    cairo_font_face_t* const face;
};

// A scaled font that Java made and keeps: the wrapper does not own it.
class CairoNativeScaledFont : public NativeRenderCommandScaledFont {
public:
    explicit CairoNativeScaledFont(cairo_scaled_font_t* font) : font(font) {}
    cairo_scaled_font_t* getCairoScaledFont() const { return font; }

private:
    cairo_scaled_font_t* const font;
};

}  // namespace harlix::graphics
