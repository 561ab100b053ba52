// The natives of com.harlix.graphics.cairo that make and fill patterns, and
// release patterns and paths. Each is one cairo call; cairo keeps any error
// in the pattern's status, and a context using the pattern reports it.

#include <cairo.h>

#include "com_harlix_graphics_cairo_CairoGradientPattern.h"
#include "com_harlix_graphics_cairo_CairoMeshPattern.h"
#include "com_harlix_graphics_cairo_CairoPath.h"
#include "com_harlix_graphics_cairo_CairoPattern.h"
#include "windowing-system/graphics/cairo/CairoJniHandles.h"

using namespace harlix::graphics;

extern "C" {

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoPattern_dispose(JNIEnv*, jclass, jlong pattern) {
    releaseObject<cairo_pattern_t>(pattern, cairo_pattern_destroy);
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoPath_dispose(JNIEnv*, jclass, jlong path) {
    releaseObject<cairo_path_t>(path, cairo_path_destroy);
}

JNIEXPORT jlong JNICALL Java_com_harlix_graphics_cairo_CairoGradientPattern_createLinearGradientPattern(
        JNIEnv*, jclass, jdouble x0, jdouble y0, jdouble x1, jdouble y1) {
    return addressOf(cairo_pattern_create_linear(x0, y0, x1, y1));
}

JNIEXPORT jlong JNICALL Java_com_harlix_graphics_cairo_CairoGradientPattern_createRadialGradientPattern(
        JNIEnv*, jclass, jdouble cx0, jdouble cy0, jdouble radius0, jdouble cx1, jdouble cy1,
        jdouble radius1) {
    return addressOf(cairo_pattern_create_radial(cx0, cy0, radius0, cx1, cy1, radius1));
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGradientPattern_addColorStopRGB(
        JNIEnv* env, jclass, jlong pattern, jdouble offset, jdouble red, jdouble green, jdouble blue) {
    callOn(env, pattern, cairo_pattern_add_color_stop_rgb, offset, red, green, blue);
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGradientPattern_addColorStopRGBA(
        JNIEnv* env, jclass, jlong pattern, jdouble offset, jdouble red, jdouble green, jdouble blue,
        jdouble alpha) {
    callOn(env, pattern, cairo_pattern_add_color_stop_rgba, offset, red, green, blue, alpha);
}

JNIEXPORT jlong JNICALL Java_com_harlix_graphics_cairo_CairoMeshPattern_createMeshPattern(JNIEnv*, jclass) {
    return addressOf(cairo_pattern_create_mesh());
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoMeshPattern_beginPatch(JNIEnv* env, jclass,
                                                                                  jlong pattern) {
    callOn(env, pattern, cairo_mesh_pattern_begin_patch);
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoMeshPattern_endPatch(JNIEnv* env, jclass,
                                                                                jlong pattern) {
    callOn(env, pattern, cairo_mesh_pattern_end_patch);
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoMeshPattern_moveTo(JNIEnv* env, jclass,
                                                                              jlong pattern, jdouble x,
                                                                              jdouble y) {
    callOn(env, pattern, cairo_mesh_pattern_move_to, x, y);
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoMeshPattern_lineTo(JNIEnv* env, jclass,
                                                                              jlong pattern, jdouble x,
                                                                              jdouble y) {
    callOn(env, pattern, cairo_mesh_pattern_line_to, x, y);
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoMeshPattern_curveTo(JNIEnv* env, jclass,
                                                                               jlong pattern, jdouble x1,
                                                                               jdouble y1, jdouble x2,
                                                                               jdouble y2, jdouble x3,
                                                                               jdouble y3) {
    callOn(env, pattern, cairo_mesh_pattern_curve_to, x1, y1, x2, y2, x3, y3);
}

// cairo refuses a corner outside 0 to 3 itself, with the pattern's error status.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoMeshPattern_setCornerColor(
        JNIEnv* env, jclass, jlong pattern, jint corner, jdouble red, jdouble green, jdouble blue,
        jdouble alpha) {
    callOn(env, pattern, cairo_mesh_pattern_set_corner_color_rgba, static_cast<unsigned>(corner), red, green,
           blue, alpha);
}

}  // extern "C"
