#pragma once

#include <cstdint>
#include <vector>

#include "base/core/Exceptions.h"
#include "base/core/Object.h"
#include "windowing-system/graphics/core/NativeRenderCommandExecutor.h"

namespace harlix::fuzzing {

// The most pixels of an image the fuzz targets let a backend keep (256 x
// 256, far more than the images they draw into): drawing into an image,
// or convolving it, costs time in proportion to its pixels, work the stream
// asked for, and a few images larger than that would only make inputs slow.
// Larger images, up to MAX_MADE_PIXELS, are made, so that the backends'
// making of them is tried, and then refused with RuntimeException; beyond
// that, they are refused before the backend is asked, since making and
// freeing images of gigabytes costs the sanitizers most of a second each.
// The backends' own limits on size are tested apart.
constexpr uint64_t MAX_IMAGE_PIXELS = uint64_t{1} << 16;
constexpr uint64_t MAX_MADE_PIXELS = uint64_t{1} << 22;

// A backend's executor, to which the factories are handed on, whose images
// are refused beyond MAX_IMAGE_PIXELS.
template <class Backend>
class PixelBoundedExecutor final : public graphics::NativeRenderCommandExecutor {
public:
    void blockUntilNextFrame(std::vector<uint64_t>& frames) override { backend.blockUntilNextFrame(frames); }
    graphics::NativeRenderCommandOffScreenImage* createOffScreenImage(
            unsigned width, unsigned height, graphics::BitmapFormat format) override {
        refuseUnmade(width, height);
        return withinBound(backend.createOffScreenImage(width, height, format), width, height);
    }
    graphics::NativeRenderCommandOffScreenImage* createOffScreenImageWithPixelData(
            void* pixels, unsigned width, unsigned height, unsigned stride,
            graphics::BitmapFormat format) override {
        return backend.createOffScreenImageWithPixelData(pixels, width, height, stride, format);
    }
    graphics::NativeRenderCommandOffScreenImage* createOffScreenImageWithModifiablePixels(
            unsigned width, unsigned height, graphics::BitmapFormat format) override {
        refuseUnmade(width, height);
        return withinBound(backend.createOffScreenImageWithModifiablePixels(width, height, format), width,
                           height);
    }
    graphics::NativeRenderCommandOffScreenImage* createSurfaceThatRendersToSystemMemory(
            void* pixels, int width, int height, graphics::BitmapFormat format) override {
        return backend.createSurfaceThatRendersToSystemMemory(pixels, width, height, format);
    }
    graphics::NativeRenderCommandWindowSurface* createMetalWindowSurface(void* layer, int width,
                                                                         int height) override {
        return backend.createMetalWindowSurface(layer, width, height);
    }

private:
    static void refuseUnmade(unsigned width, unsigned height) {
        if (uint64_t{width} * height > MAX_MADE_PIXELS) {
            throw base::core::RuntimeException("An image larger than the fuzz targets let a backend make");
        }
    }
    static graphics::NativeRenderCommandOffScreenImage* withinBound(
            graphics::NativeRenderCommandOffScreenImage* image, unsigned width, unsigned height) {
        base::core::UniquePtr<graphics::NativeRenderCommandOffScreenImage> made(image);
        if (uint64_t{width} * height > MAX_IMAGE_PIXELS) {
            throw base::core::RuntimeException("An image larger than the fuzz targets draw into");
        }
        return made.release();
    }

    Backend backend;
};

}  // namespace harlix::fuzzing
