// The natives of com.harlix.graphics.skia.SkiaOffScreenImage; handles are
// SkiaOffScreenImage addresses.

#include "base/core/Debug.h"
#include "com_harlix_graphics_skia_SkiaOffScreenImage.h"
#include "windowing-system/graphics/core/JniBoundary.h"
#include "windowing-system/graphics/skia/SkiaOffScreenImage.h"

using harlix::graphics::BitmapFormat;
using harlix::graphics::SkiaOffScreenImage;

namespace {

template <class Make>
jlong handleOf(Make&& make) {
    return harlix::graphics::addressLoggingErrors("Error creating off-screen image: ", make);
}

SkiaOffScreenImage* imageAt(jlong handle) {
    return reinterpret_cast<SkiaOffScreenImage*>(handle);
}

}  // namespace

JNIEXPORT jlong JNICALL Java_com_harlix_graphics_skia_SkiaOffScreenImage_createOffScreenSurface(
        JNIEnv*, jclass, jint width, jint height, jint format) {
    return handleOf([&] { return new SkiaOffScreenImage(width, height, static_cast<BitmapFormat>(format)); });
}

JNIEXPORT jlong JNICALL Java_com_harlix_graphics_skia_SkiaOffScreenImage_createOffScreenSurfaceWithContent(
        JNIEnv*, jclass, jlong pixels, jint width, jint height, jint rowBytes, jint format) {
    return handleOf([&] {
        return new SkiaOffScreenImage(reinterpret_cast<void*>(pixels), width, height,
                                      static_cast<unsigned>(rowBytes), static_cast<BitmapFormat>(format),
                                      false, true);
    });
}

JNIEXPORT jlong JNICALL Java_com_harlix_graphics_skia_SkiaOffScreenImage_createOffScreenBitmapWithContent(
        JNIEnv*, jclass, jlong pixels, jint width, jint height, jint rowBytes, jint format) {
    return handleOf([&] {
        return new SkiaOffScreenImage(reinterpret_cast<void*>(pixels), width, height,
                                      static_cast<unsigned>(rowBytes), static_cast<BitmapFormat>(format),
                                      false, false);
    });
}

JNIEXPORT jlong JNICALL
Java_com_harlix_graphics_skia_SkiaOffScreenImage_createNativeOffScreenImage(JNIEnv*, jclass, jlong handle) {
    // A 0 handle stands for no image: nothing to share.
    SkiaOffScreenImage* offScreenImage = imageAt(handle);
    if (offScreenImage == nullptr) {
        return 0;
    }
    return handleOf([&] {
        HX_ASSERT(offScreenImage->threadId().isCurrentThread(), "");
        return new SkiaOffScreenImage(*offScreenImage);
    });
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_skia_SkiaOffScreenImage_destroy(JNIEnv*, jclass,
                                                                                jlong handle) {
    SkiaOffScreenImage* image = imageAt(handle);
    if (image == nullptr) {
        return;
    }
    harlix::graphics::runLoggingErrors("Error destroying off-screen image: ", [&] {
        HX_ASSERT(image->threadId().isCurrentThread(), "");
        delete image;
    });
}
