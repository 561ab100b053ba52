// The natives of com.harlix.graphics.cairo.CairoGraphicsOutput for fonts and
// text. Text from Java reaches cairo through CairoTextHelper.

#include <cairo.h>

#include "com_harlix_graphics_cairo_CairoGraphicsOutput.h"
#include "windowing-system/graphics/cairo/CairoContextJni.h"
#include "windowing-system/graphics/cairo/CairoJavaValues.h"
#include "windowing-system/graphics/cairo/CairoTextHelper.h"
#include "windowing-system/graphics/cairo/SubpixelText.h"
#include "windowing-system/graphics/core/JniBoundary.h"

using namespace harlix::graphics;

extern "C" {

// The context takes its own reference to the face. Setting a face also replaces a font chosen
// through setScaledFont.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setFontFace(JNIEnv* env, jclass,
                                                                                      jlong cr, jlong face) {
    callReportingStatus(env, cr, cairo_set_font_face, fromAddress<cairo_font_face_t>(face));
}

// Replaces the font matrix with a uniform scale in user units instead of multiplying it: size 10
// followed by size 12 gives 12.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setFontSize(JNIEnv* env, jclass,
                                                                                      jlong cr,
                                                                                      jdouble size) {
    callReportingStatus(env, cr, cairo_set_font_size, size);
}

// Replaces face, size and font options in one step with those of the scaled font. The context's
// transformation should match the one the font was made for, apart from translation.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setScaledFont(JNIEnv* env, jclass,
                                                                                        jlong cr,
                                                                                        jlong font) {
    callReportingStatus(env, cr, cairo_set_scaled_font, fromAddress<const cairo_scaled_font_t>(font));
}

// The status is looked at before the object is made: an error is printed
// instead of thrown, and the answer is null.
JNIEXPORT jobject JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getFontExtents(JNIEnv* env,
                                                                                            jclass,
                                                                                            jlong cr) {
    return answerQuery<cairo_t>(env, cr, [&](cairo_t* context) {
        // Zeroed so that the values are defined even when cairo measures nothing because the
        // context is in error.
        cairo_font_extents_t extents{};
        cairo_font_extents(context, &extents);
        reportCairoStatus(env, context);
        return newFontExtentsOrNull(env, extents);
    });
}

JNIEXPORT jobject JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getTextExtents(JNIEnv* env,
                                                                                            jclass, jlong cr,
                                                                                            jstring text) {
    // measureText takes the measuring step as a callback that gets UTF-8 and a struct to fill.
    // Here the status is reported after the object is made, the reverse of getFontExtents. Width
    // and height cover the ink alone: a text of spaces has width 0 but still an advance.
    return answerQuery<cairo_t>(env, cr, [&](cairo_t* context) {
        jobject extents = measureText(env, "CairoGraphicsOutput.getTextExtents: ", text,
                                      [&](const char* utf8, cairo_text_extents_t* measured) {
                                          cairo_text_extents(context, utf8, measured);
                                      });
        reportCairoStatus(env, context);
        return extents;
    });
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_showText(JNIEnv* env, jclass,
                                                                                   jlong cr, jstring text) {
    runLoggingErrors("CairoGraphicsOutput.showText: ", [&] {
        // A named local, because cairo_show_text reads the bytes through the pointer and the
        // helper has to outlive that call. The text starts at the current point, which then moves
        // on by the advance, so consecutive calls continue the line.
        const CairoTextHelper utf8(env, text);
        callReportingStatus(env, cr, cairo_show_text, utf8.utf8());
    });
}

// A scale of 0 would leave the thread's coverage buffer with a matrix that
// cannot be inverted, and so every later text of the thread undrawn: it is
// refused with the error cairo gives such a matrix.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_drawText(
        JNIEnv* env, jclass, jlong cr, jstring text, jint scale, jdouble x, jdouble y, jdouble red,
        jdouble green, jdouble blue, jdouble alpha) {
    withObject<cairo_t>(env, cr, [&](cairo_t* context) {
        // Tested before the text is converted. The error is reported from a status constant, not
        // from the context, whose own state stays unchanged and usable.
        if (scale == 0) {
            reportCairoStatus(env, CAIRO_STATUS_INVALID_MATRIX);
            return;
        }
        // Conversion and drawing both run inside the wrapper, so a C++ exception from either is
        // kept from crossing into Java.
        runLoggingErrors("CairoGraphicsOutput.drawText: ", [&] {
            const CairoTextHelper utf8(env, text);
            // scale goes last here though Java passes it before the position. The context's status
            // is asked for afterwards, while the helper is still alive.
            drawText(context, utf8.utf8(), x, y, red, green, blue, alpha, scale);
            reportCairoStatus(env, context);
        });
    });
}

}  // extern "C"
