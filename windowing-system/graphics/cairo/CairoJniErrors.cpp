#include "windowing-system/graphics/cairo/CairoJniErrors.h"

#include <string>

namespace harlix::graphics {

void throwCairoException(JNIEnv* env, const char* message) {
    throwJavaException(env, "com/harlix/graphics/cairo/CairoException", message);
}

void reportCairoStatus(JNIEnv* env, cairo_status_t status) {
    if (status != CAIRO_STATUS_SUCCESS) {
        throwCairoException(env, cairo_status_to_string(status));
    }
}

bool acceptCairoValue(JNIEnv* env, bool known, const char* enumeration, jint value) {
    if (!known) {
        throwCairoException(
                env, ("invalid value for an input " + std::string(enumeration) + ": " + std::to_string(value))
                             .c_str());
    }
    return known;
}

}  // namespace harlix::graphics
