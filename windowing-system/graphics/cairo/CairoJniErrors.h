#pragma once

#include <cairo.h>
#include <jni.h>

#include "windowing-system/graphics/core/JavaExceptions.h"

// How the cairo binding tells Java about errors: a cairo status other than
// success becomes a com.harlix.graphics.cairo.CairoException with cairo's own
// text, pending when the native returns; the native's result is returned all
// the same. Nothing is thrown when Java cannot find the exception class, or
// while another Java exception is pending.
namespace harlix::graphics {

void throwCairoException(JNIEnv* env, const char* message);

void reportCairoStatus(JNIEnv* env, cairo_status_t status);

inline void reportCairoStatus(JNIEnv* env, cairo_t* cr) {
    reportCairoStatus(env, cairo_status(cr));
}

// cairo aborts the process on some values outside its enumerations, so they
// never reach it: false, with a CairoException naming the enumeration pending,
// when known is false.
bool acceptCairoValue(JNIEnv* env, bool known, const char* enumeration, jint value);

}  // namespace harlix::graphics
