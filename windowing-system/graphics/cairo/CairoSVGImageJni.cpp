// The natives of com.harlix.graphics.cairo.CairoSVGImage. This system draws no
// SVG images: there is never an image, and one of size 0 draws nothing.

#include "com_harlix_graphics_cairo_CairoSVGImage.h"

extern "C" {

JNIEXPORT jlong JNICALL Java_com_harlix_graphics_cairo_CairoSVGImage_loadSvgWithFilePath(JNIEnv*, jclass,
                                                                                         jstring) {
    return 0;
}

JNIEXPORT jlong JNICALL Java_com_harlix_graphics_cairo_CairoSVGImage_loadSvgWithData(JNIEnv*, jclass,
                                                                                     jbyteArray) {
    return 0;
}

JNIEXPORT jdouble JNICALL Java_com_harlix_graphics_cairo_CairoSVGImage_getWidth(JNIEnv*, jclass, jlong) {
    return 0;
}

JNIEXPORT jdouble JNICALL Java_com_harlix_graphics_cairo_CairoSVGImage_getHeight(JNIEnv*, jclass, jlong) {
    return 0;
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoSVGImage_render(JNIEnv*, jclass, jlong, jlong) {}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoSVGImage_dispose(JNIEnv*, jclass, jlong) {}

}  // extern "C"
