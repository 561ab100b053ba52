// The natives of com.harlix.graphics.cairo for font options, font faces and
// scaled fonts that Java holds.

#include <cairo.h>

#include "com_harlix_graphics_cairo_CairoFontFace.h"
#include "com_harlix_graphics_cairo_CairoFontOptions.h"
#include "com_harlix_graphics_cairo_CairoScaledFont.h"
#include "windowing-system/graphics/cairo/CairoEnumerations.h"
#include "windowing-system/graphics/cairo/CairoJavaValues.h"
#include "windowing-system/graphics/cairo/CairoJniErrors.h"
#include "windowing-system/graphics/core/GraphicsJniUtilities.h"

using namespace harlix::graphics;

namespace {

// A setting of one of cairo's enumerations; a value the enumeration does not
// know never reaches cairo.
template <class Enumeration>
void setOption(JNIEnv* env, jlong options, void (*set)(cairo_font_options_t*, Enumeration),
               const char* enumeration, bool known, jint value) {
    withObject<cairo_font_options_t>(env, options, [&](cairo_font_options_t* object) {
        if (acceptCairoValue(env, known, enumeration, value)) {
            set(object, static_cast<Enumeration>(value));
        }
    });
}

}  // namespace

extern "C" {

JNIEXPORT jlong JNICALL Java_com_harlix_graphics_cairo_CairoFontOptions_createDefault(JNIEnv*, jclass) {
    return addressOf(cairo_font_options_create());
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoFontOptions_destroy(JNIEnv*, jclass,
                                                                               jlong options) {
    releaseObject<cairo_font_options_t>(options, cairo_font_options_destroy);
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

JNIEXPORT jint JNICALL Java_com_harlix_graphics_cairo_CairoFontOptions_getAntialiasMode(JNIEnv* env, jclass,
                                                                                        jlong options) {
    return callOn(env, options, cairo_font_options_get_antialias);
}

JNIEXPORT jint JNICALL Java_com_harlix_graphics_cairo_CairoFontOptions_getHintMetrics(JNIEnv* env, jclass,
                                                                                      jlong options) {
    return callOn(env, options, cairo_font_options_get_hint_metrics);
}

JNIEXPORT jint JNICALL Java_com_harlix_graphics_cairo_CairoFontOptions_getHintStyle(JNIEnv* env, jclass,
                                                                                    jlong options) {
    return callOn(env, options, cairo_font_options_get_hint_style);
}

JNIEXPORT jint JNICALL Java_com_harlix_graphics_cairo_CairoFontOptions_getSubPixelOrder(JNIEnv* env, jclass,
                                                                                        jlong options) {
    return callOn(env, options, cairo_font_options_get_subpixel_order);
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoFontFace_destroyFont(JNIEnv*, jclass, jlong face) {
    releaseObject<cairo_font_face_t>(face, cairo_font_face_destroy);
}

// cairo takes no options as an error of the font it returns, which create
// does not look at: Java would be left with a font that measures nothing.
JNIEXPORT jlong JNICALL Java_com_harlix_graphics_cairo_CairoScaledFont_create(JNIEnv* env, jclass, jlong face,
                                                                              jlong options, jdouble size) {
    return withObject<cairo_font_face_t>(env, face, [&](cairo_font_face_t* fontFace) {
        return withObject<cairo_font_options_t>(env, options, [&](cairo_font_options_t* fontOptions) {
            cairo_matrix_t fontMatrix;
            cairo_matrix_init_scale(&fontMatrix, size, size);
            cairo_matrix_t deviceMatrix;
            cairo_matrix_init_identity(&deviceMatrix);
            return addressOf(cairo_scaled_font_create(fontFace, &fontMatrix, &deviceMatrix, fontOptions));
        });
    });
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoScaledFont_dispose(JNIEnv*, jclass, jlong font) {
    releaseObject<cairo_scaled_font_t>(font, cairo_scaled_font_destroy);
}

JNIEXPORT jobject JNICALL Java_com_harlix_graphics_cairo_CairoScaledFont_getFontExtents(JNIEnv* env, jclass,
                                                                                        jlong font) {
    return answerQuery<cairo_scaled_font_t>(env, font, [&](cairo_scaled_font_t* scaledFont) {
        cairo_font_extents_t extents{};
        cairo_scaled_font_extents(scaledFont, &extents);
        return newFontExtentsOrNull(env, extents);
    });
}

// Text extents of six zeros stand in for the ones that could not be had.
JNIEXPORT jobject JNICALL Java_com_harlix_graphics_cairo_CairoScaledFont_getTextExtents(JNIEnv* env, jclass,
                                                                                        jlong font,
                                                                                        jstring text) {
    return answerQuery<cairo_scaled_font_t>(env, font, [&](cairo_scaled_font_t* scaledFont) {
        jobject extents = measureText(env, "CairoScaledFont.getTextExtents: ", text,
                                      [&](const char* utf8, cairo_text_extents_t* measured) {
                                          cairo_scaled_font_text_extents(scaledFont, utf8, measured);
                                      });
        return extents != nullptr ? extents : createJavaTextExtents(env, 0, 0, 0, 0, 0, 0);
    });
}

}  // extern "C"
