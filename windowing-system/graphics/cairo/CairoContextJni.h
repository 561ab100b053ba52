#pragma once

#include <cairo.h>
#include <jni.h>

#include "windowing-system/graphics/cairo/CairoJniErrors.h"
#include "windowing-system/graphics/cairo/CairoJniHandles.h"

// What the natives of CairoGraphicsOutput share: the context Java holds, and
// the status rule after the cairo call.
namespace harlix::graphics {

// One cairo call on the context, then the status rule.
template <class... Parameters, class... Arguments>
void callReportingStatus(JNIEnv* env, jlong cr, void (*call)(cairo_t*, Parameters...),
                         Arguments... arguments) {
    withObject<cairo_t>(env, cr, [&](cairo_t* context) {
        call(context, arguments...);
        reportCairoStatus(env, context);
    });
}

// The same for a setting of one of cairo's enumerations; a value the
// enumeration does not know never reaches cairo.
template <class Enumeration>
void setReportingStatus(JNIEnv* env, jlong cr, void (*set)(cairo_t*, Enumeration), const char* enumeration,
                        bool known, jint value) {
    withObject<cairo_t>(env, cr, [&](cairo_t* context) {
        if (acceptCairoValue(env, known, enumeration, value)) {
            set(context, static_cast<Enumeration>(value));
            reportCairoStatus(env, context);
        }
    });
}

}  // namespace harlix::graphics
