#include "windowing-system/graphics/cairo/CairoNativeOffScreenImage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "base/core/Bitmap.h"
#include "windowing-system/graphics/cairo/CairoNativeGraphicsOutput.h"
#include "windowing-system/graphics/core/JavaStringHelpers.h"
#include "windowing-system/graphics/core/JniBoundary.h"
#include "windowing-system/graphics/core/NativeRenderCommandExecutor.h"

namespace harlix::graphics {
namespace {

const cairo_user_data_key_t OWNED_PIXELS{};

// Makes the surface free the pixels when it goes; returns the pixels when
// the surface does not take them.
void* attachPixels(cairo_surface_t* surface, void* pixels) {
    if (pixels == nullptr ||
        cairo_surface_set_user_data(surface, &OWNED_PIXELS, pixels, free) == CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    return pixels;
}

bool has32BitPixels(cairo_surface_t* surface) {
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    return format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24;
}

}  // namespace

CairoNativeOffScreenImage::CairoNativeOffScreenImage(cairo_surface_t* surface, BitmapFormat format, int width,
                                                     int height, void* ownedPixels)
    : NativeRenderCommandOffScreenImage(format, width, height),
      surface(surface),
      refusedPixels(attachPixels(surface, ownedPixels)) {}

CairoNativeOffScreenImage::~CairoNativeOffScreenImage() {
    cairo_surface_destroy(surface);
    free(refusedPixels);
}

NativeRenderCommandGraphicsOutput* CairoNativeOffScreenImage::createGraphicsOutput() {
    return new CairoNativeGraphicsOutput(surface);
}

void CairoNativeOffScreenImage::shiftArea(int dx, int dy, int areaWidth, int areaHeight) {
    const int w = std::min(areaWidth, width);
    const int h = std::min(areaHeight, height);
    // The shifts negated in 64 bits: the most negative int has no positive one.
    if ((dx == 0 && dy == 0) || w == 0 || h == 0 || dx > width || dy > height ||
        (dx < 0 && w < -int64_t{dx}) || (dy < 0 && h < -int64_t{dy})) {
        return;
    }
    unsigned char* pixels = static_cast<unsigned char*>(getPixelDataAddress());
    if (pixels == nullptr || !has32BitPixels(surface)) {
        return;
    }
    base::core::shift32BitPixelData(dx, dy, reinterpret_cast<int*>(pixels), w, h, width, height);
    cairo_surface_mark_dirty(surface);
}

void CairoNativeOffScreenImage::saveToPng(const base::core::String& path) {
    JNIEnv* env = executor != nullptr ? executor->getCurrentEnv() : nullptr;
    void* pixels = getPixelDataAddress();
    if (env == nullptr || pixels == nullptr) {
        return;
    }
    const int stride = cairo_format_stride_for_width(static_cast<cairo_format_t>(format), width);
    const jlong byteCount = static_cast<jlong>(height) * stride;
    jclass utilities = env->FindClass("com/harlix/graphics/util/ImageUtilities");
    if (utilities != nullptr) {
        jmethodID savePng = env->GetStaticMethodID(utilities, "savePng", "(Ljava/lang/String;JJIII)V");
        if (savePng != nullptr) {
            StringToJavaStringHelper javaPath(env, path);
            if (javaPath.javaString != nullptr) {
                env->CallStaticVoidMethod(
                        utilities, savePng, javaPath.javaString, reinterpret_cast<jlong>(pixels), byteCount,
                        static_cast<jint>(format), static_cast<jint>(width), static_cast<jint>(height));
            }
        }
        env->DeleteLocalRef(utilities);
    }
    // A missing class or method, or what savePng threw, stops the stream
    // before anyone is told that the image was saved; the Java exception
    // stays pending for the JNI call that runs the commands.
    throwIfJavaThrew(env, "ImageUtilities.savePng failed with a Java exception");
}

void CairoNativeOffScreenImage::convolute(NativeRenderCommandOffScreenImage* source, short* kernel,
                                          int kernelWidth, int kernelHeight, base::core::ConvolutionMode mode,
                                          int originX, int originY, float gamma) {
    auto* cairoSource = dynamic_cast<CairoNativeOffScreenImage*>(source);
    if (cairoSource == nullptr || cairoSource->width != width || cairoSource->height != height ||
        cairoSource->format != format) {
        return;
    }
    const auto* sourcePixels = static_cast<const unsigned char*>(cairoSource->getPixelDataAddress());
    auto* pixels = static_cast<unsigned char*>(getPixelDataAddress());
    if (sourcePixels == nullptr || pixels == nullptr) {
        return;
    }
    // The kernel holds multiples of 1/256.
    constexpr int KERNEL_SHIFT = 8;
    base::core::convolute(pixels, sourcePixels, width, height, cairo_image_surface_get_stride(surface),
                          kernelWidth, kernelHeight, KERNEL_SHIFT, kernel, mode, originX, originY, gamma);
    cairo_surface_mark_dirty(surface);
}

void* CairoNativeOffScreenImage::getPixelDataAddress() {
    cairo_surface_flush(surface);
    return cairo_image_surface_get_data(surface);
}

void CairoNativeOffScreenImage::finishedModifyingPixelData() {
    cairo_surface_mark_dirty(surface);
}

}  // namespace harlix::graphics
