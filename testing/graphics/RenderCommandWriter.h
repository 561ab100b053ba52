#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Writes render-command streams for tests, byte by byte and independently of
// the reader in the graphics core, so that the two cannot be wrong the same
// way; a few hand-written byte fixtures pin the writer itself. Every value is
// little-endian; strings are binary strings (ASCII when every unit is below
// 128, else big-endian UTF-16 with the header's top bit set).
namespace harlix::testing {

class RenderCommandWriter {
public:
    using Rectangle = int64_t[4];

    // The pieces. command() starts a new command with its whole 32-bit word.
    RenderCommandWriter& command(uint32_t word);
    RenderCommandWriter& i32(int32_t value);
    RenderCommandWriter& i64(int64_t value);
    RenderCommandWriter& f32(float value);
    RenderCommandWriter& f64(double value);
    RenderCommandWriter& boolean(bool value);
    RenderCommandWriter& byte(uint8_t value);
    RenderCommandWriter& bytes(std::span<const uint8_t> values);
    RenderCommandWriter& string(std::u16string_view text);
    RenderCommandWriter& colour(uint32_t argb) { return i32(static_cast<int32_t>(argb)); }
    // One vertex of a batch block.
    RenderCommandWriter& batchVertex(float mode, float x, float y, const std::array<float, 4>& data1,
                                     const std::array<float, 4>& data5, uint32_t fill, uint32_t stroke);
    // The four vertices of one quad of a batch block, over the box from
    // (left, top) to (right, bottom) in the order top-left, top-right,
    // bottom-left, bottom-right, each with the same mode, data and colours.
    RenderCommandWriter& batchQuad(float mode, float left, float top, float right, float bottom,
                                   const std::array<float, 4>& data1, const std::array<float, 4>& data5,
                                   uint32_t fill, uint32_t stroke);

    // One method per command, operands in stream order.
    RenderCommandWriter& save();
    RenderCommandWriter& restore();
    RenderCommandWriter& clip();
    RenderCommandWriter& translate(double tx, double ty);
    RenderCommandWriter& rotate(double angle);
    RenderCommandWriter& scale(double sx, double sy);
    RenderCommandWriter& setFontFace(int32_t face);
    RenderCommandWriter& setAdjustedColor(uint32_t argb);
    RenderCommandWriter& setExactColor(uint32_t argb);
    RenderCommandWriter& setColorPattern(int32_t pattern);
    RenderCommandWriter& setLineWidth(double width);
    RenderCommandWriter& setDash(std::span<const double> dashes, double offset);
    RenderCommandWriter& setFillRule(int32_t rule);
    RenderCommandWriter& setLineCap(int32_t cap);
    RenderCommandWriter& setLineJoin(int32_t join);
    RenderCommandWriter& setMiterLimit(double limit);
    RenderCommandWriter& setOperator(int32_t op);
    RenderCommandWriter& setAntiAliasMode(int32_t mode);
    RenderCommandWriter& setTolerance(double tolerance);
    RenderCommandWriter& newPath();
    RenderCommandWriter& newSubPath();
    RenderCommandWriter& copyPath(int32_t newId);
    RenderCommandWriter& closePath();
    RenderCommandWriter& moveTo(double x, double y);
    RenderCommandWriter& relMoveTo(double dx, double dy);
    RenderCommandWriter& lineTo(double x, double y);
    RenderCommandWriter& relLineTo(double dx, double dy);
    RenderCommandWriter& setColorAdjustment(float p, float q);
    RenderCommandWriter& arc(double xc, double yc, double radius, double angle1, double angle2);
    RenderCommandWriter& arcNegative(double xc, double yc, double radius, double angle1, double angle2);
    RenderCommandWriter& curveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    RenderCommandWriter& relCurveTo(double dx1, double dy1, double dx2, double dy2, double dx3, double dy3);
    RenderCommandWriter& rectangle(double x, double y, double width, double height);
    RenderCommandWriter& fill();
    RenderCommandWriter& fillPreserve();
    RenderCommandWriter& paint();
    RenderCommandWriter& paintWithAlpha(double alpha);
    RenderCommandWriter& roundedRectangle(double x, double y, double width, double height, double radius,
                                          int32_t corners);
    RenderCommandWriter& embossRoundedRectangle(double x, double y, double width, double height,
                                                double radius, uint32_t light, uint32_t dark,
                                                int32_t corners);
    RenderCommandWriter& createOffScreenImage(int32_t newId, int32_t width, int32_t height, int32_t format);
    RenderCommandWriter& appendPath(int32_t path);
    RenderCommandWriter& deleteResource(int32_t id);
    RenderCommandWriter& paintOffscreenImage(int32_t image, double x, double y, int32_t filter);
    RenderCommandWriter& paintOffscreenImageWithAlpha(int32_t image, double x, double y, double alpha);
    RenderCommandWriter& maskOffscreenImage(int32_t image, double x, double y);
    RenderCommandWriter& shiftArea(int32_t image, int32_t dx, int32_t dy, int32_t width, int32_t height);
    RenderCommandWriter& setGraphicsOutput(int32_t output);
    RenderCommandWriter& createGraphicsOutput(int32_t surface, int32_t newId);
    RenderCommandWriter& stroke();
    RenderCommandWriter& strokePreserve();
    RenderCommandWriter& setScaledFont(int32_t font);
    RenderCommandWriter& createLinearGradient(int32_t newId, double x0, double y0, double x1, double y1);
    RenderCommandWriter& addColorStop(int32_t gradient, double offset, uint32_t argb);
    RenderCommandWriter& mask(int32_t surface, double x, double y);
    // kernelWidth and kernelHeight are written as given, followed by the weights.
    RenderCommandWriter& convolute(int32_t destination, int32_t source, int32_t kernelWidth,
                                   int32_t kernelHeight, std::span<const float> weights, int32_t mode,
                                   int32_t originX, int32_t originY, float gamma);
    RenderCommandWriter& drawText(double x, double y, std::u16string_view text, uint32_t argb);
    RenderCommandWriter& createRadialGradient(int32_t newId, double cx0, double cy0, double radius0,
                                              double cx1, double cy1, double radius1);
    RenderCommandWriter& createMeshPattern(int32_t newId);
    RenderCommandWriter& beginPatch(int32_t mesh);
    RenderCommandWriter& setFontSize(double size);
    RenderCommandWriter& showText(std::u16string_view text);
    RenderCommandWriter& drawVerticalText(double x, double y, std::u16string_view text, uint32_t argb,
                                          bool clockwise);
    RenderCommandWriter& addFillRect(float left, float top, float right, float bottom, uint32_t argb);
    RenderCommandWriter& paintStripedRect(int64_t x, int64_t y, int32_t width, int32_t height, uint32_t a,
                                          uint32_t b, int64_t offset, int32_t stripeWidth);
    RenderCommandWriter& blurRect(int32_t x, int32_t y, int32_t width, int32_t height, float sigmaX,
                                  float sigmaY);
    // Only the five operands: the waveform data follows through the pieces.
    RenderCommandWriter& paintWaveform(int64_t x, int64_t y, int32_t width, int32_t height,
                                       int32_t oversampling);
    RenderCommandWriter& saveToPng(int32_t image, std::u16string_view path, int32_t listener);
    RenderCommandWriter& endPatch(int32_t mesh);
    RenderCommandWriter& meshMoveTo(int32_t mesh, double x, double y);
    RenderCommandWriter& meshLineTo(int32_t mesh, double x, double y);
    RenderCommandWriter& meshCurveTo(int32_t mesh, double x1, double y1, double x2, double y2, double x3,
                                     double y3);
    RenderCommandWriter& setCornerColor(int32_t mesh, int32_t corner, uint32_t argb);
    RenderCommandWriter& createDamagedAreaOutput(int32_t surface, int32_t newId, int32_t a, int32_t b,
                                                 int32_t c, int32_t d);
    RenderCommandWriter& createOffScreenImageWithPixelData(int32_t newId, int64_t pixels, int32_t width,
                                                           int32_t height, int32_t stride, int32_t format);
    RenderCommandWriter& createXcbWindowSurface(int32_t newId, int64_t handle, int32_t a, int32_t b,
                                                int32_t c, bool first, int32_t d, int32_t e, bool second);
    RenderCommandWriter& createWin32WindowSurface(int32_t newId, int64_t handle, int32_t a, int32_t b,
                                                  bool first, bool second);
    RenderCommandWriter& createMetalWindowSurface(int32_t newId, int64_t layer, int32_t width,
                                                  int32_t height);
    RenderCommandWriter& resizeWindowSurface(int32_t surface, int32_t width, int32_t height);
    // The count is written as given, followed by the areas.
    RenderCommandWriter& setDamagedAreas(int32_t surface, int32_t count, std::span<const Rectangle> areas);
    RenderCommandWriter& setDamagedAreasForMetalDrawable(int32_t surface, int32_t count,
                                                         std::span<const Rectangle> areas, int64_t drawable,
                                                         double value);
    RenderCommandWriter& setExposedArea(int32_t surface, const Rectangle& area);
    RenderCommandWriter& bindCustomResourceClass(int32_t classId, std::u16string_view className);
    // The creation operands follow through the pieces.
    RenderCommandWriter& createCustomResource(int32_t classId, int32_t newId);
    // The method's operands follow through the pieces.
    RenderCommandWriter& invokeCustomMethod(int32_t resource, int32_t methodId);
    // Only the command: the batch block follows through the pieces.
    RenderCommandWriter& batchedCommands();
    RenderCommandWriter& simulateCrash(int32_t mode);

    const std::vector<uint8_t>& data() const { return bytes_; }
    uint64_t commandCount() const { return commands_; }

private:
    template <class T>
    RenderCommandWriter& littleEndian(T value, int size);

    std::vector<uint8_t> bytes_;
    uint64_t commands_ = 0;
};

}  // namespace harlix::testing
