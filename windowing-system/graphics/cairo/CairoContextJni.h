#pragma once

#include <cairo.h>
#include <jni.h>

#include "windowing-system/graphics/cairo/CairoJniAddresses.h"
#include "windowing-system/graphics/cairo/CairoJniErrors.h"

// What the natives of CairoGraphicsOutput share: the context Java holds, and
// the status rule after the cairo call.
namespace harlix::graphics {

inline cairo_t* contextAt(jlong cr) {
    return fromAddress<cairo_t>(cr);
}

// One cairo call on the context, then the status rule.
template <class... Parameters, class... Arguments>
void callReportingStatus(JNIEnv* env, jlong cr, void (*call)(cairo_t*, Parameters...),
                         Arguments... arguments) {
    cairo_t* context = contextAt(cr);
    call(context, arguments...);
    reportCairoStatus(env, context);
}

// The same for a setting of one of cairo's enumerations; a value the
// enumeration does not know never reaches cairo.
template <class Enumeration>
void setReportingStatus(JNIEnv* env, jlong cr, void (*set)(cairo_t*, Enumeration), const char* enumeration,
                        bool known, jint value) {
    if (acceptCairoValue(env, known, enumeration, value)) {
        callReportingStatus(env, cr, set, static_cast<Enumeration>(value));
    }
}

}  // namespace harlix::graphics
