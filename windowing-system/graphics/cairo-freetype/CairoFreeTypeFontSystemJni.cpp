// The natives of com.harlix.graphics.cairo.freetype.CairoFreeTypeFontSystem:
// cairo font faces over fonts that FreeType reads from files and from Java's
// bytes, released with CairoFontFace.destroyFont.

#include <cstdio>
#include <vector>

#include "com_harlix_graphics_cairo_freetype_CairoFreeTypeFontSystem.h"
#include "windowing-system/graphics/cairo-freetype/FreeTypeFontFaces.h"
#include "windowing-system/graphics/cairo/CairoJniAddresses.h"
#include "windowing-system/graphics/core/FreeTypeLibrary.h"
#include "windowing-system/graphics/core/JavaStringHelpers.h"
#include "windowing-system/graphics/core/JniBoundary.h"

using namespace harlix::graphics;

namespace {

// A copy of the array's bytes, which the font face keeps; Java's array is
// left as it was. A null array reads as an empty one.
std::vector<unsigned char> bytesOf(JNIEnv* env, jbyteArray array) {
    std::vector<unsigned char> bytes(array != nullptr ? env->GetArrayLength(array) : 0);
    if (!bytes.empty()) {
        env->GetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                                reinterpret_cast<jbyte*>(bytes.data()));
    }
    return bytes;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_freetype_CairoFreeTypeFontSystem_init(JNIEnv*, jclass) {
    FreeTypeLibrary::getInstance();
}

JNIEXPORT jlong JNICALL Java_com_harlix_graphics_cairo_freetype_CairoFreeTypeFontSystem_loadFontFaceWithPath(
        JNIEnv* env, jclass, jstring path) {
    jlong face = 0;
    runLoggingErrors("CairoFreeTypeFontSystem.loadFontFaceWithPath: ", [&] {
        const JavaStringUTF8Helper file(env, path);
        face = addressOf(createCairoFontFaceFromFile(file.c_str()));
    });
    return face;
}

JNIEXPORT jlong JNICALL Java_com_harlix_graphics_cairo_freetype_CairoFreeTypeFontSystem_loadFontFaceWithData(
        JNIEnv* env, jclass, jbyteArray data) {
    jlong face = 0;
    runLoggingErrors("CairoFreeTypeFontSystem.loadFontFaceWithData: ",
                     [&] { face = addressOf(createCairoFontFaceFromData(bytesOf(env, data))); });
    if (face == 0) {
        std::fputs("Could not create font face from data.\n", stderr);
    }
    return face;
}

}  // extern "C"
