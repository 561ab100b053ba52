#pragma once

#include "windowing-system/graphics/core/NativeRenderCommandExecutor.h"

namespace harlix::graphics {

// The executor of the Skia backend: its images are Skia off-screen images.
class SkiaRenderCommandExecutor final : public NativeRenderCommandExecutor {
public:
    void blockUntilNextFrame(std::vector<uint64_t>&) override {}
    NativeRenderCommandOffScreenImage* createOffScreenImage(unsigned width, unsigned height,
                                                            BitmapFormat format) override;
    NativeRenderCommandOffScreenImage* createOffScreenImageWithPixelData(void* pixels, unsigned width,
                                                                         unsigned height, unsigned stride,
                                                                         BitmapFormat format) override;
    NativeRenderCommandOffScreenImage* createOffScreenImageWithModifiablePixels(unsigned width,
                                                                                unsigned height,
                                                                                BitmapFormat format) override;
    NativeRenderCommandOffScreenImage* createSurfaceThatRendersToSystemMemory(void* pixels, int width,
                                                                              int height,
                                                                              BitmapFormat format) override;
    NativeRenderCommandWindowSurface* createMetalWindowSurface(void* layer, int width, int height) override;
};

}  // namespace harlix::graphics
