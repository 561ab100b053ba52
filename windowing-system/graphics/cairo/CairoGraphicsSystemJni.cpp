// The natives of com.harlix.graphics.cairo that make the Cairo backend's
// executor and wrap cairo objects held by Java as render-command resources.
// Every object crosses as its address.

#include <cairo.h>

#include <mutex>

#include "com_harlix_graphics_cairo_CairoBitmap.h"
#include "com_harlix_graphics_cairo_CairoFontFace.h"
#include "com_harlix_graphics_cairo_CairoGraphicsSystem.h"
#include "com_harlix_graphics_cairo_CairoScaledFont.h"
#include "windowing-system/graphics/cairo/CairoJniHandles.h"
#include "windowing-system/graphics/cairo/CairoNativeRenderCommandExecutor.h"
#include "windowing-system/graphics/cairo/CairoResources.h"
#include "windowing-system/graphics/core/FreeTypeLibrary.h"
#include "windowing-system/graphics/core/JniBoundary.h"

using namespace harlix::graphics;

namespace {

// cairo sets up its font machinery on the first surface it makes; doing that
// once up front keeps the cost out of the first frame.
void warmUpCairoOnce() {
    static std::once_flag warmedUp;
    std::call_once(warmedUp, [] {
        FreeTypeLibrary::getInstance();
        cairo_surface_destroy(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 600));
    });
}

}  // namespace

// Java hands resources back to the executor as NativeRenderCommandResource
// addresses, and executors as NativeRenderCommandExecutor addresses, so what
// the natives make is handed out as one of those. What cannot be made is
// logged and handed out as 0.
extern "C" {

JNIEXPORT jlong JNICALL
Java_com_harlix_graphics_cairo_CairoGraphicsSystem_createNativeRenderCommandExecutor(JNIEnv*, jclass) {
    return addressLoggingErrors("Error creating executor: ", []() -> NativeRenderCommandExecutor* {
        FreeTypeLibrary::getInstance();
        return new CairoNativeRenderCommandExecutor();
    });
}

// cairo keeps toy faces in a cache, so calls may return the same face; each
// returns a reference of its own, which destroyFont gives back, and the face
// lives while any of them is held.
JNIEXPORT jlong JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsSystem_getToyFontFace(JNIEnv*, jclass) {
    warmUpCairoOnce();
    return addressOf(cairo_toy_font_face_create("", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL));
}

JNIEXPORT jlong JNICALL Java_com_harlix_graphics_cairo_CairoBitmap_createNativeOffScreenImage(
        JNIEnv*, jclass, jlong pixels, jint width, jint height, jint format) {
    return addressLoggingErrors("Error creating off-screen image: ", [&]() -> NativeRenderCommandResource* {
        return createCairoImageOverPixels(fromAddress<void>(pixels), width, height,
                                          static_cast<BitmapFormat>(format));
    });
}

JNIEXPORT jlong JNICALL Java_com_harlix_graphics_cairo_CairoFontFace_createNativeFontFace(JNIEnv* env, jclass,
                                                                                          jlong fontFace) {
    return withObject<cairo_font_face_t>(env, fontFace, [](cairo_font_face_t* face) {
        return addressLoggingErrors("Error wrapping font face: ", [face]() -> NativeRenderCommandResource* {
            return new CairoNativeFontFace(face);
        });
    });
}

JNIEXPORT jlong JNICALL
Java_com_harlix_graphics_cairo_CairoScaledFont_createNativeScaledFont(JNIEnv* env, jclass, jlong scaledFont) {
    return withObject<cairo_scaled_font_t>(env, scaledFont, [](cairo_scaled_font_t* font) {
        return addressLoggingErrors("Error wrapping scaled font: ", [font]() -> NativeRenderCommandResource* {
            return new CairoNativeScaledFont(font);
        });
    });
}

}  // extern "C"
