#pragma once

#include <cairo.h>
#include <jni.h>

#include <utility>

#include "windowing-system/graphics/cairo/CairoJniHandles.h"
#include "windowing-system/graphics/cairo/CairoTextHelper.h"
#include "windowing-system/graphics/core/GraphicsJniUtilities.h"
#include "windowing-system/graphics/core/JniBoundary.h"

// The Java value objects that the binding's queries return, made through the
// lookups of initGraphicsJniUtilities. A Java exception raised while making
// one is printed, which clears it.
namespace harlix::graphics {

// Runs a query on the object the handle names, as withObject does. The
// lookups are made first, once per process, so that a query Java makes before
// CairoGraphicsOutput.init finds them all the same; first, too, because no
// lookup may meet a pending Java exception.
template <class T, class Query>
auto answerQuery(JNIEnv* env, jlong handle, Query&& query) {
    initGraphicsJniUtilities(env);
    return withObject<T>(env, handle, std::forward<Query>(query));
}

// A DoubleRectangle of the box from (x1, y1) to (x2, y2).
jobject newDoubleRectangle(JNIEnv* env, double x1, double y1, double x2, double y2);

// A FloatRectangle of the same box; the width and height are taken in double
// precision before each value is rounded to single precision.
jobject newFloatRectangle(JNIEnv* env, double x1, double y1, double x2, double y2);

jobject newTextExtents(JNIEnv* env, const cairo_text_extents_t& extents);

// Null when a Java exception is pending before (it is printed first) or
// after making it.
jobject newFontExtentsOrNull(JNIEnv* env, const cairo_font_extents_t& extents);

// The extents that measure (UTF-8 text, extents to fill) finds for Java's
// text; null when the text could not be converted, which is logged as
// "<logContext><error>".
template <class Measure>
jobject measureText(JNIEnv* env, const char* logContext, jstring text, Measure&& measure) {
    jobject result = nullptr;
    runLoggingErrors(logContext, [&] {
        const CairoTextHelper utf8(env, text);
        cairo_text_extents_t extents{};
        measure(utf8.utf8(), &extents);
        result = newTextExtents(env, extents);
    });
    return result;
}

}  // namespace harlix::graphics
