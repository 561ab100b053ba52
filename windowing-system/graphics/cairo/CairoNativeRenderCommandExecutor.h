#pragma once

#include "windowing-system/graphics/core/NativeRenderCommandExecutor.h"

namespace harlix::graphics {

// The executor of the Cairo backend: its images are cairo image surfaces in
// the bitmap format of the same value (ARGB32, RGB24, A8). It has no window
// surfaces of its own.
class CairoNativeRenderCommandExecutor : public NativeRenderCommandExecutor {
public:
    NativeRenderCommandOffScreenImage* createOffScreenImage(unsigned width, unsigned height,
                                                            BitmapFormat format) override;
    // The rows must lie cairo's stride for the width and format apart (a
    // larger stride is read as cairo's); a smaller stride would make cairo read
    // past the pixels, so such an image is refused: it draws and shows nothing.
    NativeRenderCommandOffScreenImage* createOffScreenImageWithPixelData(void* pixels, unsigned width,
                                                                         unsigned height, unsigned stride,
                                                                         BitmapFormat format) override;
    NativeRenderCommandOffScreenImage* createOffScreenImageWithModifiablePixels(unsigned width,
                                                                                unsigned height,
                                                                                BitmapFormat format) override;
    NativeRenderCommandOffScreenImage* createSurfaceThatRendersToSystemMemory(void* pixels, int width,
                                                                              int height,
                                                                              BitmapFormat format) override;
};

// An image over the caller's pixels, laid out with cairo's stride; the caller keeps them.
NativeRenderCommandOffScreenImage* createCairoImageOverPixels(void* pixels, int width, int height,
                                                              BitmapFormat format);

}  // namespace harlix::graphics
