#include "graphics/RecordingExecutor.h"

#include "graphics/RecordingResources.h"

namespace harlix::testing {

namespace {

long long addressOf(const void* pointer) {
    return static_cast<long long>(reinterpret_cast<intptr_t>(pointer));
}

}  // namespace

void RecordingExecutor::blockUntilNextFrame(std::vector<uint64_t>& frames) {
    record("blockUntilNextFrame");
    frames = nextFrames;
}

graphics::NativeRenderCommandOffScreenImage* RecordingExecutor::createOffScreenImage(
        unsigned width, unsigned height, graphics::BitmapFormat format) {
    record("createOffScreenImage", width, height, static_cast<int>(format));
    return new RecordingOffScreenImage(log(), "newImage", format, static_cast<int>(width),
                                       static_cast<int>(height));
}

graphics::NativeRenderCommandOffScreenImage* RecordingExecutor::createOffScreenImageWithPixelData(
        void* pixels, unsigned width, unsigned height, unsigned stride, graphics::BitmapFormat format) {
    record("createOffScreenImageWithPixelData", addressOf(pixels), width, height, stride,
           static_cast<int>(format));
    return new RecordingOffScreenImage(log(), "newImage", format, static_cast<int>(width),
                                       static_cast<int>(height));
}

graphics::NativeRenderCommandOffScreenImage* RecordingExecutor::createOffScreenImageWithModifiablePixels(
        unsigned width, unsigned height, graphics::BitmapFormat format) {
    record("createOffScreenImageWithModifiablePixels", width, height, static_cast<int>(format));
    return new RecordingOffScreenImage(log(), "newImage", format, static_cast<int>(width),
                                       static_cast<int>(height));
}

graphics::NativeRenderCommandOffScreenImage* RecordingExecutor::createSurfaceThatRendersToSystemMemory(
        void* pixels, int width, int height, graphics::BitmapFormat format) {
    record("createSurfaceThatRendersToSystemMemory", addressOf(pixels), width, height,
           static_cast<int>(format));
    return new RecordingOffScreenImage(log(), "newImage", format, width, height);
}

graphics::NativeRenderCommandWindowSurface* RecordingExecutor::createMetalWindowSurface(void* layer,
                                                                                        int width,
                                                                                        int height) {
    record("createMetalWindowSurface", addressOf(layer), width, height);
    return metalWindowSurfacesAvailable ? new RecordingWindowSurface(log(), "newWindow") : nullptr;
}

}  // namespace harlix::testing
