#include "windowing-system/graphics/cairo/CairoJniHandles.h"

#include <string>

#include "windowing-system/graphics/cairo/CairoJniErrors.h"

namespace harlix::graphics {

void throwZeroHandle(JNIEnv* env, const char* object) {
    throwJavaException(env, "java/lang/NullPointerException",
                       ("no " + std::string(object) + ": the handle is 0").c_str());
}

}  // namespace harlix::graphics
