// The natives of com.harlix.graphics.cairo for font options, font faces and
// scaled fonts that Java holds.

#include <cairo.h>

#include "com_harlix_graphics_cairo_CairoFontFace.h"
#include "com_harlix_graphics_cairo_CairoFontOptions.h"
#include "com_harlix_graphics_cairo_CairoScaledFont.h"
#include "windowing-system/graphics/cairo/CairoEnumerations.h"
#include "windowing-system/graphics/cairo/CairoJavaValues.h"
#include "windowing-system/graphics/cairo/CairoJniAddresses.h"
#include "windowing-system/graphics/cairo/CairoJniErrors.h"
#include "windowing-system/graphics/cairo/CairoTextHelper.h"
#include "windowing-system/graphics/core/GraphicsJniUtilities.h"
#include "windowing-system/graphics/core/JniBoundary.h"

using namespace harlix::graphics;

namespace {

cairo_font_options_t* optionsAt(jlong options) {
    return fromAddress<cairo_font_options_t>(options);
}

// A setting of one of cairo's enumerations; a value the enumeration does not
// know never reaches cairo.
template <class Enumeration>
void setOption(JNIEnv* env, jlong options, void (*set)(cairo_font_options_t*, Enumeration),
               const char* enumeration, bool known, jint value) {
    if (acceptCairoValue(env, known, enumeration, value)) {
        set(optionsAt(options), static_cast<Enumeration>(value));
    }
}

cairo_scaled_font_t* scaledFontAt(jlong font) {
    return fromAddress<cairo_scaled_font_t>(font);
}

}  // namespace

extern "C" {

JNIEXPORT jlong JNICALL Java_com_harlix_graphics_cairo_CairoFontOptions_createDefault(JNIEnv*, jclass) {
    return addressOf(cairo_font_options_create());
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoFontOptions_destroy(JNIEnv*, jclass,
                                                                               jlong options) {
    cairo_font_options_destroy(optionsAt(options));
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoFontOptions_setAntialiasMode(JNIEnv* env, jclass,
                                                                                        jlong options,
                                                                                        jint mode) {
    setOption(env, options, cairo_font_options_set_antialias, "cairo_antialias_t", isCairoAntialias(mode),
              mode);
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoFontOptions_setHintMetrics(JNIEnv* env, jclass,
                                                                                      jlong options,
                                                                                      jint hintMetrics) {
    setOption(env, options, cairo_font_options_set_hint_metrics, "cairo_hint_metrics_t",
              isCairoHintMetrics(hintMetrics), hintMetrics);
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoFontOptions_setHintStyle(JNIEnv* env, jclass,
                                                                                    jlong options,
                                                                                    jint hintStyle) {
    setOption(env, options, cairo_font_options_set_hint_style, "cairo_hint_style_t",
              isCairoHintStyle(hintStyle), hintStyle);
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoFontOptions_setSubPixelOrder(JNIEnv* env, jclass,
                                                                                        jlong options,
                                                                                        jint order) {
    setOption(env, options, cairo_font_options_set_subpixel_order, "cairo_subpixel_order_t",
              isCairoSubpixelOrder(order), order);
}

JNIEXPORT jint JNICALL Java_com_harlix_graphics_cairo_CairoFontOptions_getAntialiasMode(JNIEnv*, jclass,
                                                                                        jlong options) {
    return cairo_font_options_get_antialias(optionsAt(options));
}

JNIEXPORT jint JNICALL Java_com_harlix_graphics_cairo_CairoFontOptions_getHintMetrics(JNIEnv*, jclass,
                                                                                      jlong options) {
    return cairo_font_options_get_hint_metrics(optionsAt(options));
}

JNIEXPORT jint JNICALL Java_com_harlix_graphics_cairo_CairoFontOptions_getHintStyle(JNIEnv*, jclass,
                                                                                    jlong options) {
    return cairo_font_options_get_hint_style(optionsAt(options));
}

JNIEXPORT jint JNICALL Java_com_harlix_graphics_cairo_CairoFontOptions_getSubPixelOrder(JNIEnv*, jclass,
                                                                                        jlong options) {
    return cairo_font_options_get_subpixel_order(optionsAt(options));
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoFontFace_destroyFont(JNIEnv*, jclass, jlong face) {
    cairo_font_face_destroy(fromAddress<cairo_font_face_t>(face));
}

JNIEXPORT jlong JNICALL Java_com_harlix_graphics_cairo_CairoScaledFont_create(JNIEnv*, jclass, jlong face,
                                                                              jlong options, jdouble size) {
    cairo_matrix_t fontMatrix;
    cairo_matrix_init_scale(&fontMatrix, size, size);
    cairo_matrix_t deviceMatrix;
    cairo_matrix_init_identity(&deviceMatrix);
    return addressOf(cairo_scaled_font_create(fromAddress<cairo_font_face_t>(face), &fontMatrix,
                                              &deviceMatrix, optionsAt(options)));
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoScaledFont_dispose(JNIEnv*, jclass, jlong font) {
    cairo_scaled_font_destroy(scaledFontAt(font));
}

JNIEXPORT jobject JNICALL Java_com_harlix_graphics_cairo_CairoScaledFont_getFontExtents(JNIEnv* env, jclass,
                                                                                        jlong font) {
    cairo_font_extents_t extents{};
    cairo_scaled_font_extents(scaledFontAt(font), &extents);
    return newFontExtentsOrNull(env, extents);
}

// Text extents of six zeros stand in for the ones that could not be had.
JNIEXPORT jobject JNICALL Java_com_harlix_graphics_cairo_CairoScaledFont_getTextExtents(JNIEnv* env, jclass,
                                                                                        jlong font,
                                                                                        jstring text) {
    jobject result = nullptr;
    runLoggingErrors("CairoScaledFont.getTextExtents: ", [&] {
        const CairoTextHelper utf8(env, text);
        cairo_text_extents_t extents{};
        cairo_scaled_font_text_extents(scaledFontAt(font), utf8.utf8(), &extents);
        result = newTextExtents(env, extents);
    });
    return result != nullptr ? result : createJavaTextExtents(env, 0, 0, 0, 0, 0, 0);
}

}  // extern "C"
