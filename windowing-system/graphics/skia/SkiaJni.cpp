// The natives of com.harlix.graphics.skia.SkiaLibrary and SkiaGraphicsSystem.

#include "windowing-system/graphics/skia/SkiaJni.h"
#include "com_harlix_graphics_skia_SkiaGraphicsSystem.h"
#include "com_harlix_graphics_skia_SkiaLibrary.h"
#include "windowing-system/graphics/core/JniBoundary.h"
#include "windowing-system/graphics/skia/SkiaLibrary.h"
#include "windowing-system/graphics/skia/SkiaRenderCommandExecutor.h"

namespace harlix::graphics {

namespace {

constexpr int RENDERING_API_METAL_BIT = 2;

}  // namespace

bool isRenderingApiAvailable(int api) {
    return (api & ~RENDERING_API_METAL_BIT) == 0;
}

}  // namespace harlix::graphics

JNIEXPORT void JNICALL Java_com_harlix_graphics_skia_SkiaLibrary_initSkia(JNIEnv* env, jclass,
                                                                          jint backendType) {
    harlix::graphics::runLoggingErrors("Error initialising Skia: ", [&] {
        harlix::graphics::initSkia(env, static_cast<harlix::graphics::SkiaBackendType>(backendType));
    });
}

JNIEXPORT jboolean JNICALL
Java_com_harlix_graphics_skia_SkiaGraphicsSystem_isRenderingApiAvailable(JNIEnv*, jclass, jint api) {
    return harlix::graphics::isRenderingApiAvailable(api) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jlong JNICALL
Java_com_harlix_graphics_skia_SkiaGraphicsSystem_createNativeRenderCommandExecutor(JNIEnv*, jclass) {
    return harlix::graphics::addressLoggingErrors(
            "Error creating executor: ", [] { return new harlix::graphics::SkiaRenderCommandExecutor(); });
}
