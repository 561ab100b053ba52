#include "windowing-system/graphics/skia/SkiaOffScreenImage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include <skia/core/SkCanvas.h>
#include <skia/core/SkPixmap.h>
#include <skia/effects/SkImageFilters.h>

#include "base/core/Bitmap.h"
#include "base/core/Debug.h"
#include "base/core/StringBuilder.h"
#include "windowing-system/graphics/skia/SkiaGpuContext.h"
#include "windowing-system/graphics/skia/SkiaGraphicsOutput.h"
#include "windowing-system/graphics/skia/SkiaLog.h"
#include "windowing-system/graphics/skia/SkiaPng.h"

namespace harlix::graphics {

namespace {

constexpr float KERNEL_ONE = 256;

void freePixelMemory(void* pixels, void*) {
    std::free(pixels);
}

int clampedSum(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
            std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The texts of these failures are the ones the system has always logged, spelling
// included: whoever searches the logs for them keeps finding them.
void logGpuFailure(const char* what, int width, int height, BitmapFormat format) {
    logSkia(base::core::LOG_ERROR,
            base::core::StringBuilder(what) + width + "x" + height + " " + static_cast<int>(format));
}

}  // namespace

SkImageInfo getImageInfo(BitmapFormat format, int width, int height) {
    switch (format) {
        case BITMAP_FORMAT_ARGB32:
            return SkImageInfo::Make(width, height, kBGRA_8888_SkColorType, kPremul_SkAlphaType);
        case BITMAP_FORMAT_RGB24:
            return SkImageInfo::Make(width, height, kBGRA_8888_SkColorType, kOpaque_SkAlphaType);
        case BITMAP_FORMAT_A8:
            return SkImageInfo::MakeA8(width, height);
        default:
            return SkImageInfo::MakeUnknown();
    }
}

SkiaOffScreenImage::SkiaOffScreenImage(int width, int height, BitmapFormat format)
    : NativeRenderCommandOffScreenImage(format, width, height) {
    const SkImageInfo info = getImageInfo(format, width, height);
    if (SkiaGpuContext* context = SkiaGpuContext::getCurrent()) {
        surface = context->createSurface(info);
        if (!surface) {
            logGpuFailure("Couldn't create GPU offsrceen ", width, height, format);
        }
    }
    if (!surface) {
        surface = SkSurfaces::Raster(info);
    }
}

SkiaOffScreenImage::SkiaOffScreenImage(void* pixels, int width, int height, unsigned rowBytes,
                                       BitmapFormat format, bool freePixels, bool useGpu)
    : NativeRenderCommandOffScreenImage(format, width, height) {
    // Memory handed over is freed here unless a surface takes it.
    HandedOverPixels handedOver(freePixels ? pixels : nullptr);
    const SkImageInfo info = getImageInfo(format, width, height);
    const SkPixmap pixmap(info, pixels, rowBytes);
    if (useGpu) {
        if (SkiaGpuContext* context = SkiaGpuContext::getCurrent()) {
            image = context->createImage(pixmap);
            if (!image) {
                logGpuFailure("Couldn't create GPU offsrceen with pixels ", width, height, format);
            }
        }
        if (!image) {
            image = SkImages::RasterFromPixmapCopy(pixmap);
        }
        return;
    }
    surface = SkSurfaces::WrapPixels(info, pixels, rowBytes, freePixels ? freePixelMemory : nullptr, nullptr);
    if (surface) {
        handedOver.release();
    }
}

SkiaOffScreenImage::SkiaOffScreenImage(const SkiaOffScreenImage& other)
    : NativeRenderCommandOffScreenImage(other.format, other.width, other.height),
      SkiaSurfaceProvider(other.threadId()),
      surface(other.surface),
      image(other.image) {
    copyAttachment(other);
}

void SkiaOffScreenImage::beforeDelete() {
    surface.reset();
}

sk_sp<SkSurface> SkiaOffScreenImage::getSkiaSurface() {
    HX_ASSERT(threadId().isCurrentThread(), "");
    return surface;
}

NativeRenderCommandGraphicsOutput* SkiaOffScreenImage::createGraphicsOutput() {
    HX_ASSERT(threadId().isCurrentThread(), "");
    // An image without a surface cannot be drawn into.
    if (!surface) {
        throw base::core::RuntimeException("The off-screen image has no surface to draw on");
    }
    return new SkiaGraphicsOutput(*this);
}

void* SkiaOffScreenImage::getPixelDataAddress() {
    SkPixmap pixels;
    return surface && surface->peekPixels(&pixels) ? pixels.writable_addr() : nullptr;
}

void SkiaOffScreenImage::finishedModifyingPixelData() {
    if (surface) {
        surface->notifyContentWillChange(SkSurface::kDiscard_ContentChangeMode);
    }
}

void SkiaOffScreenImage::shiftArea(int dx, int dy, int areaWidth, int areaHeight) {
    HX_ASSERT(threadId().isCurrentThread(), "");
    const int w = std::min(areaWidth, width);
    const int h = std::min(areaHeight, height);
    // The shifts negated in 64 bits: the most negative int has no positive one.
    if (!surface || w == 0 || h == 0 || (dx == 0 && dy == 0) || dx > width || dy > height ||
        (dx < 0 && w < -int64_t{dx}) || (dy < 0 && h < -int64_t{dy})) {
        return;
    }
    SkPixmap pixels;
    if (surface->peekPixels(&pixels)) {
        surface->notifyContentWillChange(SkSurface::kDiscard_ContentChangeMode);
        base::core::shift32BitPixelData(dx, dy, static_cast<int*>(pixels.writable_addr()), w, h, width,
                                        height);
    } else {
        shiftOnGpu(dx, dy, w, h);
    }
}

void SkiaOffScreenImage::shiftOnGpu(int dx, int dy, int w, int h) {
    const int left = std::max(-dx, 0);
    const int top = std::max(-dy, 0);
    const SkIRect area = SkIRect::MakeLTRB(left, top, clampedSum(left, w), clampedSum(top, h));
    const sk_sp<SkImage> snapshot = surface->makeImageSnapshot(area);
    if (snapshot) {
        surface->getCanvas()->drawImage(snapshot, static_cast<float>(std::max(dx, 0)),
                                        static_cast<float>(std::max(dy, 0)), SkSamplingOptions(), nullptr);
    }
}

void SkiaOffScreenImage::saveToPng(const base::core::String& path) {
    HX_ASSERT(threadId().isCurrentThread(), "");
    if (surface) {
        saveSkiaSurfaceToPng(*surface, path.getStdString().c_str());
    } else {
        logSkia(base::core::LOG_ERROR, "Couldn't write PNG file: the off-screen image has no surface");
    }
}

void SkiaOffScreenImage::convolute(NativeRenderCommandOffScreenImage* source, short* kernel, int kernelWidth,
                                   int kernelHeight, base::core::ConvolutionMode, int originX, int originY,
                                   float) {
    HX_ASSERT(threadId().isCurrentThread(), "");
    auto* skiaSource = dynamic_cast<SkiaOffScreenImage*>(source);
    if (skiaSource == nullptr || !surface || !skiaSource->surface) {
        return;
    }
    HX_ASSERT(skiaSource->threadId().isCurrentThread(), "");
    const size_t count =
            static_cast<size_t>(std::max(kernelWidth, 0)) * static_cast<size_t>(std::max(kernelHeight, 0));
    std::vector<float> weights(count);
    std::transform(kernel, kernel + count, weights.begin(), [](short value) { return value / KERNEL_ONE; });
    sk_sp<SkImageFilter> filter =
            SkImageFilters::MatrixConvolution({kernelWidth, kernelHeight}, weights.data(), 1, 0,
                                              {originX, originY}, SkTileMode::kDecal, true, nullptr);
    // Without the filter the source would be copied as if it were the result.
    if (!filter) {
        logSkia(base::core::LOG_ERROR, "Couldn't convolve: Skia refuses the kernel");
        return;
    }
    SkPaint paint;
    paint.setImageFilter(std::move(filter));
    paint.setBlendMode(SkBlendMode::kSrc);
    paint.setColor(SK_ColorWHITE);
    SkCanvas* canvas = surface->getCanvas();
    canvas->drawColor(SK_ColorTRANSPARENT, SkBlendMode::kSrc);
    canvas->drawImage(skiaSource->surface->makeImageSnapshot(), 0, 0, SkSamplingOptions(), &paint);
}

}  // namespace harlix::graphics
