#include "graphics/RecordingResources.h"

#include "graphics/RecordingGraphicsOutput.h"

namespace harlix::testing {

void RecordingGradient::addColorStop(double offset, const graphics::NativeRenderCommandColor& colour) {
    record("addColorStop", offset, colour);
}

void RecordingMesh::beginPatch() {
    record("beginPatch");
}

void RecordingMesh::endPatch() {
    record("endPatch");
}

void RecordingMesh::moveTo(double x, double y) {
    record("moveTo", x, y);
}

void RecordingMesh::lineTo(double x, double y) {
    record("lineTo", x, y);
}

void RecordingMesh::curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    record("curveTo", x1, y1, x2, y2, x3, y3);
}

void RecordingMesh::setCornerColor(int corner, const graphics::NativeRenderCommandColor& colour) {
    record("setCornerColor", corner, colour);
}

graphics::NativeRenderCommandGraphicsOutput* RecordingOffScreenImage::createGraphicsOutput() {
    record("createGraphicsOutput");
    return new RecordingGraphicsOutput(log(), name() + "Output");
}

void RecordingOffScreenImage::shiftArea(int dx, int dy, int width, int height) {
    record("shiftArea", dx, dy, width, height);
}

void RecordingOffScreenImage::saveToPng(const base::core::String& path) {
    record("saveToPng", path);
}

void RecordingOffScreenImage::convolute(graphics::NativeRenderCommandOffScreenImage* source, short* kernel,
                                        int kernelWidth, int kernelHeight, base::core::ConvolutionMode mode,
                                        int originX, int originY, float gamma) {
    std::vector<int> weights(kernel, kernel + kernelWidth * kernelHeight);
    record("convolute", static_cast<graphics::NativeRenderCommandResource*>(source),
           std::span<const int>(weights), kernelWidth, kernelHeight, static_cast<int>(mode), originX, originY,
           gamma);
}

RecordingWindowSurface::~RecordingWindowSurface() {
    record("destroyed");
}

graphics::NativeRenderCommandGraphicsOutput* RecordingWindowSurface::createGraphicsOutput() {
    record("createGraphicsOutput");
    return new RecordingGraphicsOutput(log(), name() + "Output");
}

void RecordingWindowSurface::resizeWindowSurface(int width, int height) {
    record("resizeWindowSurface", width, height);
}

void RecordingWindowSurface::setDamagedAreas(const std::vector<Rectangle>& areas) {
    record("setDamagedAreas", std::span<const Rectangle>(areas));
}

void RecordingWindowSurface::setDamagedAreasForMetalDrawable(const std::vector<Rectangle>& areas,
                                                             long long drawable, double value) {
    record("setDamagedAreasForMetalDrawable", std::span<const Rectangle>(areas), drawable, value);
}

void RecordingWindowSurface::setExposedArea(Rectangle area) {
    record("setExposedArea", area);
}

void RecordingWindowSurface::endFrame() {
    record("endFrame");
}

graphics::NativeRenderCommandResource* RecordingDamagedAreaSurface::createDamagedAreaOutput(int a, int b,
                                                                                            int c, int d) {
    record("createDamagedAreaOutput", a, b, c, d);
    return new RecordingGraphicsOutput(log(), name() + "Output");
}

void RecordingAsyncListener::taskCompleted() {
    record("taskCompleted");
}

RecordingPlainResource::~RecordingPlainResource() {
    record("destroyed");
}

void RecordingPlainResource::beforeDelete() {
    record("beforeDelete");
}

}  // namespace harlix::testing
