#include "windowing-system/graphics/core/JavaExceptions.h"

namespace harlix::graphics {

void throwJavaException(JNIEnv* env, const char* className, const char* message) {
    if (env->ExceptionCheck()) {
        return;
    }
    jclass exceptionClass = env->FindClass(className);
    if (exceptionClass == nullptr) {
        // The error goes unreported; the failed lookup must not take its place.
        env->ExceptionClear();
        return;
    }
    env->ThrowNew(exceptionClass, message);
    env->DeleteLocalRef(exceptionClass);
}

}  // namespace harlix::graphics
