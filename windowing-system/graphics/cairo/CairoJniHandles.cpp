#include "windowing-system/graphics/cairo/CairoJniHandles.h"

#include <cstdio>

#include "windowing-system/graphics/cairo/CairoJniErrors.h"

namespace harlix::graphics {

void throwZeroHandle(JNIEnv* env, const char* object) {
    // On the stack: the natives that refuse a handle guard no allocation.
    char message[64];
    std::snprintf(message, sizeof message, "no %s: the handle is 0", object);
    throwJavaException(env, "java/lang/NullPointerException", message);
}

}  // namespace harlix::graphics
