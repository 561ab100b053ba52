#include "graphics/RenderCommandWriter.h"

#include <algorithm>
#include <bit>

namespace harlix::testing {

template <class T>
RenderCommandWriter& RenderCommandWriter::littleEndian(T value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    return *this;
}

RenderCommandWriter& RenderCommandWriter::command(uint32_t word) {
    ++commands_;
    return littleEndian(word, 4);
}

RenderCommandWriter& RenderCommandWriter::i32(int32_t value) {
    return littleEndian(static_cast<uint32_t>(value), 4);
}

RenderCommandWriter& RenderCommandWriter::i64(int64_t value) {
    return littleEndian(static_cast<uint64_t>(value), 8);
}

RenderCommandWriter& RenderCommandWriter::f32(float value) {
    return littleEndian(std::bit_cast<uint32_t>(value), 4);
}

RenderCommandWriter& RenderCommandWriter::batchVertex(float mode, float x, float y,
                                                      const std::array<float, 4>& data1,
                                                      const std::array<float, 4>& data5, uint32_t fill,
                                                      uint32_t stroke) {
    f32(mode).f32(x).f32(y);
    for (float value : data1) {
        f32(value);
    }
    for (float value : data5) {
        f32(value);
    }
    return colour(fill).colour(stroke);
}

RenderCommandWriter& RenderCommandWriter::batchQuad(float mode, float left, float top, float right,
                                                    float bottom, const std::array<float, 4>& data1,
                                                    const std::array<float, 4>& data5, uint32_t fill,
                                                    uint32_t stroke) {
    batchVertex(mode, left, top, data1, data5, fill, stroke);
    batchVertex(mode, right, top, data1, data5, fill, stroke);
    batchVertex(mode, left, bottom, data1, data5, fill, stroke);
    return batchVertex(mode, right, bottom, data1, data5, fill, stroke);
}

RenderCommandWriter& RenderCommandWriter::f64(double value) {
    return littleEndian(std::bit_cast<uint64_t>(value), 8);
}

RenderCommandWriter& RenderCommandWriter::boolean(bool value) {
    return byte(value ? 1 : 0);
}

RenderCommandWriter& RenderCommandWriter::byte(uint8_t value) {
    bytes_.push_back(value);
    return *this;
}

RenderCommandWriter& RenderCommandWriter::bytes(std::span<const uint8_t> values) {
    bytes_.insert(bytes_.end(), values.begin(), values.end());
    return *this;
}

RenderCommandWriter& RenderCommandWriter::string(std::u16string_view text) {
    const bool ascii = std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit < 128; });
    const auto length = static_cast<uint32_t>(text.size());
    littleEndian(ascii ? length : length | 0x80000000u, 4);
    for (char16_t unit : text) {
        if (!ascii) {
            bytes_.push_back(static_cast<uint8_t>(unit >> 8));
        }
        bytes_.push_back(static_cast<uint8_t>(unit));
    }
    return *this;
}

RenderCommandWriter& RenderCommandWriter::save() {
    return command(0);
}

RenderCommandWriter& RenderCommandWriter::restore() {
    return command(1);
}

RenderCommandWriter& RenderCommandWriter::clip() {
    return command(2);
}

RenderCommandWriter& RenderCommandWriter::translate(double tx, double ty) {
    return command(3).f64(tx).f64(ty);
}

RenderCommandWriter& RenderCommandWriter::rotate(double angle) {
    return command(4).f64(angle);
}

RenderCommandWriter& RenderCommandWriter::scale(double sx, double sy) {
    return command(5).f64(sx).f64(sy);
}

RenderCommandWriter& RenderCommandWriter::setFontFace(int32_t face) {
    return command(6).i32(face);
}

RenderCommandWriter& RenderCommandWriter::setAdjustedColor(uint32_t argb) {
    return command(7).colour(argb);
}

RenderCommandWriter& RenderCommandWriter::setExactColor(uint32_t argb) {
    return command(8).colour(argb);
}

RenderCommandWriter& RenderCommandWriter::setColorPattern(int32_t pattern) {
    return command(9).i32(pattern);
}

RenderCommandWriter& RenderCommandWriter::setLineWidth(double width) {
    return command(10).f64(width);
}

RenderCommandWriter& RenderCommandWriter::setDash(std::span<const double> dashes, double offset) {
    command(11).i32(static_cast<int32_t>(dashes.size()));
    for (double dash : dashes) {
        f64(dash);
    }
    return f64(offset);
}

RenderCommandWriter& RenderCommandWriter::setFillRule(int32_t rule) {
    return command(12).i32(rule);
}

RenderCommandWriter& RenderCommandWriter::setLineCap(int32_t cap) {
    return command(13).i32(cap);
}

RenderCommandWriter& RenderCommandWriter::setLineJoin(int32_t join) {
    return command(14).i32(join);
}

RenderCommandWriter& RenderCommandWriter::setMiterLimit(double limit) {
    return command(15).f64(limit);
}

RenderCommandWriter& RenderCommandWriter::setOperator(int32_t op) {
    return command(16).i32(op);
}

RenderCommandWriter& RenderCommandWriter::setAntiAliasMode(int32_t mode) {
    return command(17).i32(mode);
}

RenderCommandWriter& RenderCommandWriter::setTolerance(double tolerance) {
    return command(18).f64(tolerance);
}

RenderCommandWriter& RenderCommandWriter::newPath() {
    return command(19);
}

RenderCommandWriter& RenderCommandWriter::newSubPath() {
    return command(20);
}

RenderCommandWriter& RenderCommandWriter::copyPath(int32_t newId) {
    return command(21).i32(newId);
}

RenderCommandWriter& RenderCommandWriter::closePath() {
    return command(22);
}

RenderCommandWriter& RenderCommandWriter::moveTo(double x, double y) {
    return command(23).f64(x).f64(y);
}

RenderCommandWriter& RenderCommandWriter::relMoveTo(double dx, double dy) {
    return command(24).f64(dx).f64(dy);
}

RenderCommandWriter& RenderCommandWriter::lineTo(double x, double y) {
    return command(25).f64(x).f64(y);
}

RenderCommandWriter& RenderCommandWriter::relLineTo(double dx, double dy) {
    return command(26).f64(dx).f64(dy);
}

RenderCommandWriter& RenderCommandWriter::setColorAdjustment(float p, float q) {
    return command(27).f32(p).f32(q);
}

RenderCommandWriter& RenderCommandWriter::arc(double xc, double yc, double radius, double angle1,
                                              double angle2) {
    return command(28).f64(xc).f64(yc).f64(radius).f64(angle1).f64(angle2);
}

RenderCommandWriter& RenderCommandWriter::arcNegative(double xc, double yc, double radius, double angle1,
                                                      double angle2) {
    return command(29).f64(xc).f64(yc).f64(radius).f64(angle1).f64(angle2);
}

RenderCommandWriter& RenderCommandWriter::curveTo(double x1, double y1, double x2, double y2, double x3,
                                                  double y3) {
    return command(30).f64(x1).f64(y1).f64(x2).f64(y2).f64(x3).f64(y3);
}

RenderCommandWriter& RenderCommandWriter::relCurveTo(double dx1, double dy1, double dx2, double dy2,
                                                     double dx3, double dy3) {
    return command(31).f64(dx1).f64(dy1).f64(dx2).f64(dy2).f64(dx3).f64(dy3);
}

RenderCommandWriter& RenderCommandWriter::rectangle(double x, double y, double width, double height) {
    return command(32).f64(x).f64(y).f64(width).f64(height);
}

RenderCommandWriter& RenderCommandWriter::fill() {
    return command(33);
}

RenderCommandWriter& RenderCommandWriter::fillPreserve() {
    return command(34);
}

RenderCommandWriter& RenderCommandWriter::paint() {
    return command(35);
}

RenderCommandWriter& RenderCommandWriter::paintWithAlpha(double alpha) {
    return command(36).f64(alpha);
}

RenderCommandWriter& RenderCommandWriter::roundedRectangle(double x, double y, double width, double height,
                                                           double radius, int32_t corners) {
    return command(37).f64(x).f64(y).f64(width).f64(height).f64(radius).i32(corners);
}

RenderCommandWriter& RenderCommandWriter::embossRoundedRectangle(double x, double y, double width,
                                                                 double height, double radius, uint32_t light,
                                                                 uint32_t dark, int32_t corners) {
    return command(38).f64(x).f64(y).f64(width).f64(height).f64(radius).colour(light).colour(dark).i32(
            corners);
}

RenderCommandWriter& RenderCommandWriter::createOffScreenImage(int32_t newId, int32_t width, int32_t height,
                                                               int32_t format) {
    return command(39).i32(newId).i32(width).i32(height).i32(format);
}

RenderCommandWriter& RenderCommandWriter::appendPath(int32_t path) {
    return command(40).i32(path);
}

RenderCommandWriter& RenderCommandWriter::deleteResource(int32_t id) {
    return command(41).i32(id);
}

RenderCommandWriter& RenderCommandWriter::paintOffscreenImage(int32_t image, double x, double y,
                                                              int32_t filter) {
    return command(42).i32(image).f64(x).f64(y).i32(filter);
}

RenderCommandWriter& RenderCommandWriter::paintOffscreenImageWithAlpha(int32_t image, double x, double y,
                                                                       double alpha) {
    return command(43).i32(image).f64(x).f64(y).f64(alpha);
}

RenderCommandWriter& RenderCommandWriter::maskOffscreenImage(int32_t image, double x, double y) {
    return command(44).i32(image).f64(x).f64(y);
}

RenderCommandWriter& RenderCommandWriter::shiftArea(int32_t image, int32_t dx, int32_t dy, int32_t width,
                                                    int32_t height) {
    return command(45).i32(image).i32(dx).i32(dy).i32(width).i32(height);
}

RenderCommandWriter& RenderCommandWriter::setGraphicsOutput(int32_t output) {
    return command(46).i32(output);
}

RenderCommandWriter& RenderCommandWriter::createGraphicsOutput(int32_t surface, int32_t newId) {
    return command(47).i32(surface).i32(newId);
}

RenderCommandWriter& RenderCommandWriter::stroke() {
    return command(48);
}

RenderCommandWriter& RenderCommandWriter::strokePreserve() {
    return command(49);
}

RenderCommandWriter& RenderCommandWriter::setScaledFont(int32_t font) {
    return command(50).i32(font);
}

RenderCommandWriter& RenderCommandWriter::createLinearGradient(int32_t newId, double x0, double y0, double x1,
                                                               double y1) {
    return command(51).i32(newId).f64(x0).f64(y0).f64(x1).f64(y1);
}

RenderCommandWriter& RenderCommandWriter::addColorStop(int32_t gradient, double offset, uint32_t argb) {
    return command(52).i32(gradient).f64(offset).colour(argb);
}

RenderCommandWriter& RenderCommandWriter::mask(int32_t surface, double x, double y) {
    return command(53).i32(surface).f64(x).f64(y);
}

RenderCommandWriter& RenderCommandWriter::convolute(int32_t destination, int32_t source, int32_t kernelWidth,
                                                    int32_t kernelHeight, std::span<const float> weights,
                                                    int32_t mode, int32_t originX, int32_t originY,
                                                    float gamma) {
    command(54).i32(destination).i32(source).i32(kernelWidth).i32(kernelHeight);
    for (float weight : weights) {
        f32(weight);
    }
    return i32(mode).i32(originX).i32(originY).f32(gamma);
}

RenderCommandWriter& RenderCommandWriter::drawText(double x, double y, std::u16string_view text,
                                                   uint32_t argb) {
    return command(55).f64(x).f64(y).string(text).colour(argb);
}

RenderCommandWriter& RenderCommandWriter::createRadialGradient(int32_t newId, double cx0, double cy0,
                                                               double radius0, double cx1, double cy1,
                                                               double radius1) {
    return command(56).i32(newId).f64(cx0).f64(cy0).f64(radius0).f64(cx1).f64(cy1).f64(radius1);
}

RenderCommandWriter& RenderCommandWriter::createMeshPattern(int32_t newId) {
    return command(57).i32(newId);
}

RenderCommandWriter& RenderCommandWriter::beginPatch(int32_t mesh) {
    return command(58).i32(mesh);
}

RenderCommandWriter& RenderCommandWriter::setFontSize(double size) {
    return command(59).f64(size);
}

RenderCommandWriter& RenderCommandWriter::showText(std::u16string_view text) {
    return command(60).string(text);
}

RenderCommandWriter& RenderCommandWriter::drawVerticalText(double x, double y, std::u16string_view text,
                                                           uint32_t argb, bool clockwise) {
    return command(61).f64(x).f64(y).string(text).colour(argb).boolean(clockwise);
}

RenderCommandWriter& RenderCommandWriter::addFillRect(float left, float top, float right, float bottom,
                                                      uint32_t argb) {
    return command(62).f32(left).f32(top).f32(right).f32(bottom).colour(argb);
}

RenderCommandWriter& RenderCommandWriter::paintStripedRect(int64_t x, int64_t y, int32_t width,
                                                           int32_t height, uint32_t a, uint32_t b,
                                                           int64_t offset, int32_t stripeWidth) {
    return command(63).i64(x).i64(y).i32(width).i32(height).colour(a).colour(b).i64(offset).i32(stripeWidth);
}

RenderCommandWriter& RenderCommandWriter::blurRect(int32_t x, int32_t y, int32_t width, int32_t height,
                                                   float sigmaX, float sigmaY) {
    return command(64).i32(x).i32(y).i32(width).i32(height).f32(sigmaX).f32(sigmaY);
}

RenderCommandWriter& RenderCommandWriter::paintWaveform(int64_t x, int64_t y, int32_t width, int32_t height,
                                                        int32_t oversampling) {
    return command(65).i64(x).i64(y).i32(width).i32(height).i32(oversampling);
}

RenderCommandWriter& RenderCommandWriter::saveToPng(int32_t image, std::u16string_view path,
                                                    int32_t listener) {
    return command(66).i32(image).string(path).i32(listener);
}

RenderCommandWriter& RenderCommandWriter::endPatch(int32_t mesh) {
    return command(67).i32(mesh);
}

RenderCommandWriter& RenderCommandWriter::meshMoveTo(int32_t mesh, double x, double y) {
    return command(68).i32(mesh).f64(x).f64(y);
}

RenderCommandWriter& RenderCommandWriter::meshLineTo(int32_t mesh, double x, double y) {
    return command(69).i32(mesh).f64(x).f64(y);
}

RenderCommandWriter& RenderCommandWriter::meshCurveTo(int32_t mesh, double x1, double y1, double x2,
                                                      double y2, double x3, double y3) {
    return command(70).i32(mesh).f64(x1).f64(y1).f64(x2).f64(y2).f64(x3).f64(y3);
}

RenderCommandWriter& RenderCommandWriter::setCornerColor(int32_t mesh, int32_t corner, uint32_t argb) {
    return command(71).i32(mesh).i32(corner).colour(argb);
}

RenderCommandWriter& RenderCommandWriter::createDamagedAreaOutput(int32_t surface, int32_t newId, int32_t a,
                                                                  int32_t b, int32_t c, int32_t d) {
    return command(72).i32(surface).i32(newId).i32(a).i32(b).i32(c).i32(d);
}

RenderCommandWriter& RenderCommandWriter::createOffScreenImageWithPixelData(int32_t newId, int64_t pixels,
                                                                            int32_t width, int32_t height,
                                                                            int32_t stride, int32_t format) {
    return command(73).i32(newId).i64(pixels).i32(width).i32(height).i32(stride).i32(format);
}

RenderCommandWriter& RenderCommandWriter::createXcbWindowSurface(int32_t newId, int64_t handle, int32_t a,
                                                                 int32_t b, int32_t c, bool first, int32_t d,
                                                                 int32_t e, bool second) {
    return command(74).i32(newId).i64(handle).i32(a).i32(b).i32(c).boolean(first).i32(d).i32(e).boolean(
            second);
}

RenderCommandWriter& RenderCommandWriter::createWin32WindowSurface(int32_t newId, int64_t handle, int32_t a,
                                                                   int32_t b, bool first, bool second) {
    return command(75).i32(newId).i64(handle).i32(a).i32(b).boolean(first).boolean(second);
}

RenderCommandWriter& RenderCommandWriter::createMetalWindowSurface(int32_t newId, int64_t layer,
                                                                   int32_t width, int32_t height) {
    return command(76).i32(newId).i64(layer).i32(width).i32(height);
}

RenderCommandWriter& RenderCommandWriter::resizeWindowSurface(int32_t surface, int32_t width,
                                                              int32_t height) {
    return command(77).i32(surface).i32(width).i32(height);
}

RenderCommandWriter& RenderCommandWriter::setDamagedAreas(int32_t surface, int32_t count,
                                                          std::span<const Rectangle> areas) {
    command(78).i32(surface).i32(count);
    for (const Rectangle& area : areas) {
        i64(area[0]).i64(area[1]).i64(area[2]).i64(area[3]);
    }
    return *this;
}

RenderCommandWriter& RenderCommandWriter::setDamagedAreasForMetalDrawable(int32_t surface, int32_t count,
                                                                          std::span<const Rectangle> areas,
                                                                          int64_t drawable, double value) {
    command(79).i32(surface).i32(count);
    for (const Rectangle& area : areas) {
        i64(area[0]).i64(area[1]).i64(area[2]).i64(area[3]);
    }
    return i64(drawable).f64(value);
}

RenderCommandWriter& RenderCommandWriter::setExposedArea(int32_t surface, const Rectangle& area) {
    return command(80).i32(surface).i64(area[0]).i64(area[1]).i64(area[2]).i64(area[3]);
}

RenderCommandWriter& RenderCommandWriter::bindCustomResourceClass(int32_t classId,
                                                                  std::u16string_view className) {
    return command(81).i32(classId).string(className);
}

RenderCommandWriter& RenderCommandWriter::createCustomResource(int32_t classId, int32_t newId) {
    return command(82).i32(classId).i32(newId);
}

RenderCommandWriter& RenderCommandWriter::invokeCustomMethod(int32_t resource, int32_t methodId) {
    return command(83).i32(resource).i32(methodId);
}

RenderCommandWriter& RenderCommandWriter::batchedCommands() {
    return command(84);
}

RenderCommandWriter& RenderCommandWriter::simulateCrash(int32_t mode) {
    return command(85).i32(mode);
}

}  // namespace harlix::testing
