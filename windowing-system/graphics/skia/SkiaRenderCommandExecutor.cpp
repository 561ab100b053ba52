#include "windowing-system/graphics/skia/SkiaRenderCommandExecutor.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "base/core/Exceptions.h"
#include "base/core/StringBuilder.h"
#include "windowing-system/graphics/skia/SkiaGpuContext.h"
#include "windowing-system/graphics/skia/SkiaOffScreenImage.h"

namespace harlix::graphics {

namespace {

constexpr uint64_t BYTES_PER_PIXEL = 4;
// The largest image Skia makes in memory: 2^31 - 1 bytes, whatever its shape.
constexpr uint64_t MAX_IMAGE_BYTES = std::numeric_limits<int32_t>::max();

int asInt(unsigned value) {
    if (value > static_cast<unsigned>(std::numeric_limits<int>::max())) {
        throw base::core::RuntimeException(base::core::StringBuilder("Image side too large: ") + value);
    }
    return static_cast<int>(value);
}

}  // namespace

NativeRenderCommandOffScreenImage* SkiaRenderCommandExecutor::createOffScreenImage(unsigned width,
                                                                                   unsigned height,
                                                                                   BitmapFormat format) {
    return new SkiaOffScreenImage(asInt(width), asInt(height), format);
}

NativeRenderCommandOffScreenImage* SkiaRenderCommandExecutor::createOffScreenImageWithPixelData(
        void* pixels, unsigned width, unsigned height, unsigned stride, BitmapFormat format) {
    // The pixels are the executor's from here: a refusal frees them.
    HandedOverPixels handedOver(pixels);
    const int w = asInt(width);
    const int h = asInt(height);
    // Released only once the image's own memory is there: its constructor
    // takes the pixels over.
    return new SkiaOffScreenImage(handedOver.release(), w, h, stride, format, true, true);
}

NativeRenderCommandOffScreenImage* SkiaRenderCommandExecutor::createOffScreenImageWithModifiablePixels(
        unsigned width, unsigned height, BitmapFormat format) {
    // Every refusal comes before the memory is asked for, so none is asked
    // for an image Skia would not make. In 64 bits: the product of two sides
    // overflows 32 bits.
    const int w = asInt(width);
    const int h = asInt(height);
    const uint64_t rowBytes = uint64_t{width} * BYTES_PER_PIXEL;
    const uint64_t size = rowBytes * height;
    if (rowBytes > MAX_IMAGE_BYTES || size > MAX_IMAGE_BYTES) {
        throw base::core::RuntimeException(base::core::StringBuilder("Modifiable pixels too large: ") +
                                           width + "x" + height);
    }
    HandedOverPixels pixels(std::malloc(size == 0 ? 1 : size));
    if (!pixels) {
        throw base::core::RuntimeException(base::core::StringBuilder("Out of memory for modifiable pixels ") +
                                           width + "x" + height);
    }
    return new SkiaOffScreenImage(pixels.release(), w, h, static_cast<unsigned>(rowBytes), format, true,
                                  false);
}

NativeRenderCommandOffScreenImage* SkiaRenderCommandExecutor::createSurfaceThatRendersToSystemMemory(
        void* pixels, int width, int height, BitmapFormat format) {
    const uint64_t rowBytes = static_cast<uint64_t>(std::max(width, 0)) * BYTES_PER_PIXEL;
    return new SkiaOffScreenImage(pixels, width, height, static_cast<unsigned>(rowBytes), format, false,
                                  false);
}

NativeRenderCommandWindowSurface* SkiaRenderCommandExecutor::createMetalWindowSurface(void* layer, int width,
                                                                                      int height) {
    SkiaGpuContext* context = SkiaGpuContext::getCurrent();
    return context != nullptr ? context->createMetalWindowSurface(layer, width, height) : nullptr;
}

}  // namespace harlix::graphics
