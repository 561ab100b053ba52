#include "windowing-system/graphics/cairo/CairoNativeRenderCommandExecutor.h"

#include <cairo.h>

#include "base/core/Log.h"
#include "base/core/StringBuilder.h"
#include "windowing-system/graphics/cairo/CairoNativeOffScreenImage.h"

namespace harlix::graphics {
namespace {

cairo_format_t cairoFormat(BitmapFormat format) {
    return static_cast<cairo_format_t>(format);
}

int cairoStride(BitmapFormat format, unsigned width) {
    return cairo_format_stride_for_width(cairoFormat(format), static_cast<int>(width));
}

bool isBitmapFormat(BitmapFormat format) {
    return format == BITMAP_FORMAT_ARGB32 || format == BITMAP_FORMAT_RGB24 || format == BITMAP_FORMAT_A8;
}

// Why cairo cannot take pixels whose rows it lays out with cairoRowBytes
// (negative when it cannot lay them out at all).
base::core::String whyRefused(BitmapFormat format, unsigned width, int cairoRowBytes) {
    if (!isBitmapFormat(format)) {
        return base::core::StringBuilder("Refused image pixels of unknown format ") +
               static_cast<int>(format);
    }
    if (cairoRowBytes < 0) {
        return base::core::StringBuilder("Refused image pixels too wide for cairo: ") + width;
    }
    return "Refused image pixels whose stride is smaller than the width needs";
}

}  // namespace

NativeRenderCommandOffScreenImage* CairoNativeRenderCommandExecutor::createOffScreenImage(
        unsigned width, unsigned height, BitmapFormat format) {
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    return new CairoNativeOffScreenImage(cairo_image_surface_create(cairoFormat(format), w, h), format, w, h);
}

NativeRenderCommandOffScreenImage* CairoNativeRenderCommandExecutor::createOffScreenImageWithPixelData(
        void* pixels, unsigned width, unsigned height, unsigned stride, BitmapFormat format) {
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    const int cairoRowBytes = cairoStride(format, width);
    if (cairoRowBytes < 0 || stride < static_cast<unsigned>(cairoRowBytes)) {
        base::core::log("graphics", base::core::LOG_WARNING, whyRefused(format, width, cairoRowBytes));
        // cairo makes a surface in its error state for such pixels.
        return new CairoNativeOffScreenImage(
                cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels), cairoFormat(format),
                                                    w, h, static_cast<int>(stride)),
                format, w, h, pixels);
    }
    return new CairoNativeOffScreenImage(
            cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels), cairoFormat(format), w,
                                                h, cairoRowBytes),
            format, w, h, pixels);
}

NativeRenderCommandOffScreenImage* CairoNativeRenderCommandExecutor::createOffScreenImageWithModifiablePixels(
        unsigned width, unsigned height, BitmapFormat format) {
    return createOffScreenImage(width, height, format);
}

NativeRenderCommandOffScreenImage* CairoNativeRenderCommandExecutor::createSurfaceThatRendersToSystemMemory(
        void* pixels, int width, int height, BitmapFormat format) {
    return createCairoImageOverPixels(pixels, width, height, format);
}

NativeRenderCommandOffScreenImage* createCairoImageOverPixels(void* pixels, int width, int height,
                                                              BitmapFormat format) {
    return new CairoNativeOffScreenImage(
            cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels), cairoFormat(format),
                                                width, height,
                                                cairo_format_stride_for_width(cairoFormat(format), width)),
            format, width, height);
}

}  // namespace harlix::graphics
