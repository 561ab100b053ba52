#pragma once

#include <cstdlib>
#include <memory>

#include <skia/core/SkImage.h>
#include <skia/core/SkImageInfo.h>
#include <skia/core/SkRefCnt.h>
#include <skia/core/SkSurface.h>

#include "windowing-system/graphics/core/NativeRenderCommandSurfaces.h"
#include "windowing-system/graphics/skia/SkiaSurfaceProvider.h"

namespace harlix::graphics {

// Pixel memory handed over to the backend: freed with free() unless released
// to whatever takes it over.
struct FreePixels {
    void operator()(void* pixels) const { std::free(pixels); }
};
using HandedOverPixels = std::unique_ptr<void, FreePixels>;

// The image info of a bitmap format; an empty one for an unknown format.
SkImageInfo getImageInfo(BitmapFormat format, int width, int height);

// An off-screen image of the Skia backend: a surface outputs draw into, or a
// read-only image, on the GPU when there is one and in memory otherwise.
class SkiaOffScreenImage final : public NativeRenderCommandOffScreenImage, public SkiaSurfaceProvider {
public:
    // A surface of its own, on the GPU when possible.
    SkiaOffScreenImage(int width, int height, BitmapFormat format);
    // Over pixel memory of the format's layout with rowBytes bytes a row: with
    // useGpu an image holding a copy, else a surface drawing into the memory.
    // freePixels hands the memory to the image as it is constructed: it frees
    // it with free(), right away when it keeps a copy or has no surface.
    SkiaOffScreenImage(void* pixels, int width, int height, unsigned rowBytes, BitmapFormat format,
                       bool freePixels, bool useGpu);
    // A second object over the same surface and image.
    explicit SkiaOffScreenImage(const SkiaOffScreenImage& other);

    void beforeDelete() override;
    NativeRenderCommandGraphicsOutput* createGraphicsOutput() override;
    void shiftArea(int dx, int dy, int width, int height) override;
    void saveToPng(const base::core::String& path) override;
    void convolute(NativeRenderCommandOffScreenImage* source, short* kernel, int kernelWidth,
                   int kernelHeight, base::core::ConvolutionMode mode, int originX, int originY,
                   float gamma) override;
    void* getPixelDataAddress() override;
    void finishedModifyingPixelData() override;
    sk_sp<SkSurface> getSkiaSurface() override;

    const sk_sp<SkImage>& getImage() const { return image; }
    // The surface without a new reference, or null.
    SkSurface* peekSurface() const { return surface.get(); }

private:
    void shiftOnGpu(int dx, int dy, int width, int height);

    sk_sp<SkSurface> surface;
    sk_sp<SkImage> image;
};

}  // namespace harlix::graphics
