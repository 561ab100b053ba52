#include "graphics/RecordingGraphicsOutput.h"

#include <format>
#include <span>

#include "graphics/RecordingResources.h"

namespace harlix::testing {

void RecordingGraphicsOutput::save() {
    record("save");
}

void RecordingGraphicsOutput::restore() {
    record("restore");
}

void RecordingGraphicsOutput::clip() {
    record("clip");
}

void RecordingGraphicsOutput::translate(double tx, double ty) {
    record("translate", tx, ty);
}

void RecordingGraphicsOutput::rotate(double angle) {
    record("rotate", angle);
}

void RecordingGraphicsOutput::scale(double sx, double sy) {
    record("scale", sx, sy);
}

void RecordingGraphicsOutput::moveTo(double x, double y) {
    record("moveTo", x, y);
}

void RecordingGraphicsOutput::relMoveTo(double dx, double dy) {
    record("relMoveTo", dx, dy);
}

void RecordingGraphicsOutput::lineTo(double x, double y) {
    record("lineTo", x, y);
}

void RecordingGraphicsOutput::relLineTo(double dx, double dy) {
    record("relLineTo", dx, dy);
}

void RecordingGraphicsOutput::newPath() {
    record("newPath");
}

void RecordingGraphicsOutput::newSubPath() {
    record("newSubPath");
}

graphics::NativeRenderCommandPath* RecordingGraphicsOutput::copyPath() {
    record("copyPath");
    return new RecordingPath(log(), "copiedPath");
}

void RecordingGraphicsOutput::appendPath(graphics::NativeRenderCommandPath* path) {
    record("appendPath", path);
}

void RecordingGraphicsOutput::closePath() {
    record("closePath");
}

void RecordingGraphicsOutput::doSetColor(const Color& colour) {
    record("doSetColor", colour);
}

void RecordingGraphicsOutput::setColorPattern(graphics::NativeRenderCommandPattern* pattern) {
    record("setColorPattern", pattern);
}

void RecordingGraphicsOutput::setFontFace(graphics::NativeRenderCommandFontFace* face) {
    record("setFontFace", face);
}

void RecordingGraphicsOutput::setFontSize(double size) {
    record("setFontSize", size);
}

void RecordingGraphicsOutput::setScaledFont(graphics::NativeRenderCommandScaledFont* font) {
    record("setScaledFont", font);
}

void RecordingGraphicsOutput::setLineWidth(double width) {
    record("setLineWidth", width);
}

void RecordingGraphicsOutput::setDash(const double* dashes, int count, double offset) {
    record("setDash", std::span<const double>(dashes, static_cast<size_t>(count)), offset);
}

void RecordingGraphicsOutput::setLineCap(unsigned cap) {
    record("setLineCap", cap);
}

void RecordingGraphicsOutput::setLineJoin(unsigned join) {
    record("setLineJoin", join);
}

void RecordingGraphicsOutput::setMiterLimit(double limit) {
    record("setMiterLimit", limit);
}

void RecordingGraphicsOutput::setOperator(unsigned op) {
    record("setOperator", op);
}

void RecordingGraphicsOutput::setTolerance(double tolerance) {
    record("setTolerance", tolerance);
}

void RecordingGraphicsOutput::setAntiAliasMode(unsigned mode) {
    record("setAntiAliasMode", mode);
}

graphics::NativeRenderCommandGradientPattern* RecordingGraphicsOutput::createLinearGradient(double x0,
                                                                                            double y0,
                                                                                            double x1,
                                                                                            double y1) {
    record("createLinearGradient", x0, y0, x1, y1);
    return new RecordingGradient(log(), "linearGradient");
}

graphics::NativeRenderCommandGradientPattern* RecordingGraphicsOutput::createRadialGradient(
        double cx0, double cy0, double radius0, double cx1, double cy1, double radius1) {
    record("createRadialGradient", cx0, cy0, radius0, cx1, cy1, radius1);
    return new RecordingGradient(log(), "radialGradient");
}

graphics::NativeRenderCommandMeshPattern* RecordingGraphicsOutput::createMeshPattern() {
    record("createMeshPattern");
    return new RecordingMesh(log(), "meshPattern");
}

void RecordingGraphicsOutput::fill() {
    record("fill");
}

void RecordingGraphicsOutput::fillPreserve() {
    record("fillPreserve");
}

void RecordingGraphicsOutput::fillRectangles(const std::vector<graphics::FillRect>& rectangles) {
    record("fillRectangles", std::span<const graphics::FillRect>(rectangles));
}

void RecordingGraphicsOutput::fillRectangle(long long x, long long y, int width, int height, int argb) {
    record("fillRectangle", x, y, width, height, argb);
}

void RecordingGraphicsOutput::setFillRule(int rule) {
    record("setFillRule", rule);
}

void RecordingGraphicsOutput::paint() {
    record("paint");
}

void RecordingGraphicsOutput::paintWithAlpha(double alpha) {
    record("paintWithAlpha", alpha);
}

void RecordingGraphicsOutput::stroke() {
    record("stroke");
}

void RecordingGraphicsOutput::strokePreserve() {
    record("strokePreserve");
}

void RecordingGraphicsOutput::mask(graphics::NativeRenderCommandSurface* surface, double x, double y) {
    record("mask", surface, x, y);
}

void RecordingGraphicsOutput::showText(const char* utf8) {
    record("showText", utf8);
}

void RecordingGraphicsOutput::drawText(double x, double y, const char* utf8, const Color& colour) {
    record("drawText", x, y, utf8, colour);
}

void RecordingGraphicsOutput::drawVerticalText(double x, double y, const char* utf8, const Color& colour,
                                               bool clockwise) {
    record("drawVerticalText", x, y, utf8, colour, clockwise);
}

void RecordingGraphicsOutput::rectangle(double x, double y, double width, double height) {
    record("rectangle", x, y, width, height);
}

void RecordingGraphicsOutput::paintStripedRect(long long x, long long y, int width, int height,
                                               const Color& a, const Color& b, long long offset,
                                               int stripeWidth) {
    record("paintStripedRect", x, y, width, height, a, b, offset, stripeWidth);
}

void RecordingGraphicsOutput::blurRect(int x, int y, int width, int height, float sigmaX, float sigmaY) {
    record("blurRect", x, y, width, height, sigmaX, sigmaY);
}

void RecordingGraphicsOutput::paintWaveform(long long x, long long y, int width, int height, int oversampling,
                                            base::core::MemoryInputStream& stream) {
    const bool variant = stream.readBool();
    std::string columns;
    for (int column = 0; column < width; ++column) {
        columns += column > 0 ? "; " : "";
        if (!stream.readBool()) {
            columns += "-";
            continue;
        }
        columns += std::format("{:08x}", static_cast<uint32_t>(stream.readInt32()));
        for (int sample = 0; sample < oversampling; ++sample) {
            const int low = stream.readByte();
            const int high = stream.readByte();
            columns += std::format(" {}/{}", low, high);
        }
    }
    log().record(name(), "paintWaveform", x, y, width, height, oversampling, variant);
    log().record(name(), "waveformColumns", base::core::String(columns.c_str()));
}

void RecordingGraphicsOutput::roundedRectangle(double x, double y, double width, double height, double radius,
                                               int corners) {
    record("roundedRectangle", x, y, width, height, radius, corners);
}

void RecordingGraphicsOutput::embossRoundedRectangle(double x, double y, double width, double height,
                                                     double radius, const Color& light, const Color& dark,
                                                     int corners) {
    record("embossRoundedRectangle", x, y, width, height, radius, light, dark, corners);
}

void RecordingGraphicsOutput::arc(double xc, double yc, double radius, double angle1, double angle2) {
    record("arc", xc, yc, radius, angle1, angle2);
}

void RecordingGraphicsOutput::arcNegative(double xc, double yc, double radius, double angle1, double angle2) {
    record("arcNegative", xc, yc, radius, angle1, angle2);
}

void RecordingGraphicsOutput::curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    record("curveTo", x1, y1, x2, y2, x3, y3);
}

void RecordingGraphicsOutput::relCurveTo(double dx1, double dy1, double dx2, double dy2, double dx3,
                                         double dy3) {
    record("relCurveTo", dx1, dy1, dx2, dy2, dx3, dy3);
}

void RecordingGraphicsOutput::paintOffscreenImage(graphics::NativeRenderCommandOffScreenImage* image,
                                                  double x, double y, int filter) {
    record("paintOffscreenImage", image, x, y, filter);
}

void RecordingGraphicsOutput::paintOffscreenImageWithAlpha(graphics::NativeRenderCommandOffScreenImage* image,
                                                           double x, double y, double alpha) {
    record("paintOffscreenImageWithAlpha", image, x, y, alpha);
}

void RecordingGraphicsOutput::maskOffscreenImage(graphics::NativeRenderCommandOffScreenImage* image, double x,
                                                 double y) {
    record("maskOffscreenImage", image, x, y);
}

void RecordingGraphicsOutput::batchedCommands(base::core::MemoryInputStream& stream) {
    const uint64_t start = stream.getPosition();
    NativeRenderCommandGraphicsOutput::batchedCommands(stream);
    record("batchedCommands", static_cast<long long>(stream.getPosition() - start));
}

void RecordingGraphicsOutput::flush() {
    record("flush");
}

}  // namespace harlix::testing
