#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/core/MemoryInputStream.h"
#include "base/core/String.h"
#include "windowing-system/graphics/core/NativeRenderCommandResource.h"
#include "windowing-system/graphics/core/NativeRenderCommandSurfaces.h"

namespace harlix::graphics {

// The drawing interface that render commands and the visualisers draw
// through, on cairo's model: a current path, a source, a transformation, a
// clip, and fill, stroke and paint. The enumerated integers carry cairo's
// values in every backend. The base carries what all backends share: the
// colour adjustment and the striped rectangle, blur and batch framing that a
// backend may keep.
class NativeRenderCommandGraphicsOutput : public NativeRenderCommandResource {
public:
    // Where the vertex data of a batch block of render command 84 lies.
    enum BatchDataMode : unsigned char {
        BATCH_DATA_INLINE = 0,
        BATCH_DATA_NATIVE = 1,
    };
    // The operands ahead of a batch block's vertex data, in stream order.
    struct BatchBlockHeader {
        unsigned char dataMode;
        int32_t quadCount;
        int32_t dataSize;
    };
    // One vertex of a batch block, as little-endian memory holds it; a quad is
    // four of them, drawn as the triangles (0, 1, 2) and (2, 1, 3).
    struct BatchVertex {
        float mode;
        float x;
        float y;
        float data1[4];
        float data5[4];
        // 0xAARRGGBB words.
        uint32_t fill;
        uint32_t stroke;
    };
    static constexpr uint64_t BATCH_QUAD_BYTES = 4 * sizeof(BatchVertex);

    virtual void save() = 0;
    virtual void restore() = 0;
    // Intersects the clip with the current path, which is then cleared.
    virtual void clip() = 0;
    virtual void translate(double tx, double ty) = 0;
    virtual void rotate(double angle) = 0;
    virtual void scale(double sx, double sy) = 0;
    virtual void moveTo(double x, double y) = 0;
    virtual void relMoveTo(double dx, double dy) = 0;
    virtual void lineTo(double x, double y) = 0;
    virtual void relLineTo(double dx, double dy) = 0;
    virtual void newPath() = 0;
    virtual void newSubPath() = 0;
    // A new path holding the current one; the caller owns it.
    virtual NativeRenderCommandPath* copyPath() = 0;
    virtual void appendPath(NativeRenderCommandPath* path) = 0;
    virtual void closePath() = 0;
    // A solid source in exactly this colour: callers adjust it before.
    virtual void doSetColor(const NativeRenderCommandColor& colour) = 0;
    virtual void setColorPattern(NativeRenderCommandPattern* pattern) = 0;
    virtual void setFontFace(NativeRenderCommandFontFace* face) = 0;
    virtual void setFontSize(double size) = 0;
    virtual void setScaledFont(NativeRenderCommandScaledFont* font) = 0;
    virtual void setLineWidth(double width) = 0;
    virtual void setDash(const double* dashes, int count, double offset) = 0;
    virtual void setLineCap(unsigned cap) = 0;
    virtual void setLineJoin(unsigned join) = 0;
    virtual void setMiterLimit(double limit) = 0;
    virtual void setOperator(unsigned op) = 0;
    virtual void setTolerance(double tolerance) = 0;
    virtual void setAntiAliasMode(unsigned mode) = 0;
    // New patterns; the caller owns them.
    virtual NativeRenderCommandGradientPattern* createLinearGradient(double x0, double y0, double x1,
                                                                     double y1) = 0;
    virtual NativeRenderCommandGradientPattern* createRadialGradient(double cx0, double cy0, double radius0,
                                                                     double cx1, double cy1,
                                                                     double radius1) = 0;
    virtual NativeRenderCommandMeshPattern* createMeshPattern() = 0;
    virtual void fill() = 0;
    virtual void fillPreserve() = 0;
    // Each rectangle in its own colour.
    virtual void fillRectangles(const std::vector<FillRect>& rectangles) = 0;
    virtual void fillRectangle(long long x, long long y, int width, int height, int argb) = 0;
    virtual void setFillRule(int rule) = 0;
    virtual void paint() = 0;
    virtual void paintWithAlpha(double alpha) = 0;
    virtual void stroke() = 0;
    virtual void strokePreserve() = 0;
    // Paints the source through the surface's alpha placed at (x, y).
    virtual void mask(NativeRenderCommandSurface* surface, double x, double y) = 0;
    // Text is valid, zero-terminated UTF-8 (Utf8Text.h), as the drawing
    // libraries take it.
    virtual void showText(const char* utf8) = 0;
    virtual void drawText(double x, double y, const char* utf8, const NativeRenderCommandColor& colour) = 0;
    // Turned by +90 degrees when clockwise, else by -90 degrees.
    virtual void drawVerticalText(double x, double y, const char* utf8,
                                  const NativeRenderCommandColor& colour, bool clockwise) = 0;
    virtual void rectangle(double x, double y, double width, double height) = 0;
    // 45-degree stripes of stripeWidth, alternately a and b, shifted along the
    // stripes by offset; a and b pass through the colour adjustment. Only the
    // stripes that can cross the visible extents are drawn.
    virtual void paintStripedRect(long long x, long long y, int width, int height,
                                  const NativeRenderCommandColor& a, const NativeRenderCommandColor& b,
                                  long long offset, int stripeWidth);
    // Blurs an area of what is drawn; the base does nothing.
    virtual void blurRect(int x, int y, int width, int height, float sigmaX, float sigmaY);
    // Reads the waveform data of render command 65 from the stream and draws it.
    virtual void paintWaveform(long long x, long long y, int width, int height, int oversampling,
                               base::core::MemoryInputStream& stream) = 0;
    // corners is a mask of the corners that are rounded.
    virtual void roundedRectangle(double x, double y, double width, double height, double radius,
                                  int corners) = 0;
    // No backend draws it: fails its "Not implemented" assertion.
    virtual void embossRoundedRectangle(double x, double y, double width, double height, double radius,
                                        const NativeRenderCommandColor& light,
                                        const NativeRenderCommandColor& dark, int corners);
    virtual void arc(double xc, double yc, double radius, double angle1, double angle2) = 0;
    virtual void arcNegative(double xc, double yc, double radius, double angle1, double angle2) = 0;
    virtual void curveTo(double x1, double y1, double x2, double y2, double x3, double y3) = 0;
    virtual void relCurveTo(double dx1, double dy1, double dx2, double dy2, double dx3, double dy3) = 0;
    // filter is a cairo filter value.
    virtual void paintOffscreenImage(NativeRenderCommandOffScreenImage* image, double x, double y,
                                     int filter) = 0;
    virtual void paintOffscreenImageWithAlpha(NativeRenderCommandOffScreenImage* image, double x, double y,
                                              double alpha) = 0;
    virtual void maskOffscreenImage(NativeRenderCommandOffScreenImage* image, double x, double y) = 0;
    // Reads one batch block of render command 84; the base skips its data.
    virtual void batchedCommands(base::core::MemoryInputStream& stream);
    // Reads the header of a batch block; an exhausted stream throws EOSException.
    static BatchBlockHeader readBatchBlockHeader(base::core::MemoryInputStream& stream);
    // Pushes pending drawing to the target.
    virtual void flush() = 0;

    // A box in current user coordinates.
    struct Extents {
        double left;
        double top;
        double right;
        double bottom;
    };
    // The box that holds everything the clip and the target can show, or
    // none when the output cannot tell (everything may show). The base cannot.
    virtual std::optional<Extents> getVisibleExtents() const;
    // How many units along the x axis of user space one pixel of the target
    // spans at most, or 0 when the output cannot tell. The base cannot.
    virtual double userXPerPixel() const;

    // The factors of render command 27: k bends the midtones, m lifts black.
    void setColorAdjustment(float midtonesFactor, float blacklevelFactor) {
        midtones = midtonesFactor;
        blacklevel = blacklevelFactor;
    }
    float getMidtones() const { return midtones; }
    float getBlacklevel() const { return blacklevel; }
    // ((c - 1) * (k * c) + c) * (1 - m) + m, clamped to 0..1, in single precision.
    float adjustColorChannel(float c) const;
    // Red, green and blue adjusted; alpha as it is.
    NativeRenderCommandColor adjustColor(const NativeRenderCommandColor& colour) const;
    // The same with factors kept apart from an output.
    static float adjustColorChannel(float c, float k, float m);
    static NativeRenderCommandColor adjustColor(const NativeRenderCommandColor& colour, float k, float m);

private:
    static_assert(sizeof(BatchVertex) == 52, "batch vertices are 52 bytes apart in memory");

    float midtones = 0;
    float blacklevel = 0;
};

}  // namespace harlix::graphics
