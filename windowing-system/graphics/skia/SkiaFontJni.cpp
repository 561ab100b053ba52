// The natives of com.harlix.graphics.skia.SkiaFontSystem, SkiaFontFace and
// SkiaScaledFont; handles are SkiaFontFace and SkiaScaledFont addresses.

#include "com_harlix_graphics_skia_SkiaFontFace.h"
#include "com_harlix_graphics_skia_SkiaFontSystem.h"
#include "com_harlix_graphics_skia_SkiaScaledFont.h"
#include "windowing-system/graphics/core/GraphicsJniUtilities.h"
#include "windowing-system/graphics/core/JavaStringHelpers.h"
#include "windowing-system/graphics/core/JniBoundary.h"
#include "windowing-system/graphics/skia/SkiaFonts.h"

using harlix::graphics::addressLoggingErrors;
using harlix::graphics::SkiaFontFace;
using harlix::graphics::SkiaScaledFont;

namespace {

template <class T>
T* at(jlong handle) {
    return reinterpret_cast<T*>(handle);
}

}  // namespace

JNIEXPORT jlong JNICALL Java_com_harlix_graphics_skia_SkiaFontSystem_loadFontFaceWithPath(JNIEnv* env, jclass,
                                                                                          jstring path) {
    return addressLoggingErrors("Error loading font face: ", [&] {
        const JavaStringUTF8Helper utf8(env, path);
        return SkiaFontFace::loadFromFile(utf8.c_str());
    });
}

JNIEXPORT jlong JNICALL Java_com_harlix_graphics_skia_SkiaFontSystem_loadFontFaceWithData(JNIEnv* env, jclass,
                                                                                          jbyteArray data) {
    if (data == nullptr) {
        return 0;
    }
    jbyte* bytes = env->GetByteArrayElements(data, nullptr);
    if (bytes == nullptr) {
        return 0;
    }
    const jsize size = env->GetArrayLength(data);
    const jlong handle = addressLoggingErrors("Error loading font face: ", [&] {
        return SkiaFontFace::loadFromData(bytes, static_cast<size_t>(size));
    });
    env->ReleaseByteArrayElements(data, bytes, JNI_ABORT);
    return handle;
}

JNIEXPORT jlong JNICALL Java_com_harlix_graphics_skia_SkiaFontFace_createNativeFontFace(JNIEnv*, jclass,
                                                                                        jlong face) {
    if (face == 0) {
        return 0;
    }
    return addressLoggingErrors("Error copying font face: ",
                                [&] { return new SkiaFontFace(at<SkiaFontFace>(face)->getTypeface()); });
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_skia_SkiaFontFace_destroyFont(JNIEnv*, jclass, jlong face) {
    delete at<SkiaFontFace>(face);
}

JNIEXPORT jlong JNICALL Java_com_harlix_graphics_skia_SkiaScaledFont_create(JNIEnv*, jclass, jlong face,
                                                                            jdouble size) {
    if (face == 0 || !at<SkiaFontFace>(face)->getTypeface()) {
        return 0;
    }
    return addressLoggingErrors("Error creating scaled font: ", [&] {
        return new SkiaScaledFont(SkFont(at<SkiaFontFace>(face)->getTypeface(), static_cast<float>(size)));
    });
}

JNIEXPORT jlong JNICALL Java_com_harlix_graphics_skia_SkiaScaledFont_createNativeScaledFont(JNIEnv*, jclass,
                                                                                            jlong font) {
    if (font == 0) {
        return 0;
    }
    return addressLoggingErrors("Error copying scaled font: ",
                                [&] { return new SkiaScaledFont(at<SkiaScaledFont>(font)->peekFont()); });
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_skia_SkiaScaledFont_destroy(JNIEnv*, jclass, jlong font) {
    delete at<SkiaScaledFont>(font);
}

JNIEXPORT jobject JNICALL Java_com_harlix_graphics_skia_SkiaScaledFont_getFontExtents(JNIEnv* env, jclass,
                                                                                      jlong font) {
    if (font == 0) {
        return nullptr;
    }
    const harlix::graphics::SkiaFontExtents extents = at<SkiaScaledFont>(font)->fontExtents();
    jobject object =
            env->NewObject(harlix::graphics::class_com_harlix_graphics_FontExtents,
                           harlix::graphics::constructor_com_harlix_graphics_FontExtents, extents.ascent,
                           extents.descent, extents.height, extents.maxXAdvance, extents.maxYAdvance);
    if (env->ExceptionCheck()) {
        // Describing prints and clears it: the caller gets null instead.
        env->ExceptionDescribe();
        env->DeleteLocalRef(object);
        return nullptr;
    }
    return object;
}

JNIEXPORT jobject JNICALL Java_com_harlix_graphics_skia_SkiaScaledFont_getTextExtents(JNIEnv* env, jclass,
                                                                                      jlong font,
                                                                                      jstring text) {
    if (font == 0) {
        return nullptr;
    }
    // Six zeros stand for extents that could not be measured.
    harlix::graphics::SkiaTextExtents extents{};
    harlix::graphics::runLoggingErrors("SkiaScaledFont.getTextExtents: ", [&] {
        const JavaStringUTF8Helper utf8(env, text);
        extents = at<SkiaScaledFont>(font)->textExtents(utf8.c_str());
    });
    return harlix::graphics::createJavaTextExtents(env, extents.xBearing, extents.yBearing, extents.width,
                                                   extents.height, extents.xAdvance, extents.yAdvance);
}
