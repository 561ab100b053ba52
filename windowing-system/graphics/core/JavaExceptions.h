#pragma once

#include <jni.h>

namespace harlix::graphics {

// Throws the Java exception of the class (a JNI class name) with the message,
// pending when the native returns. Nothing is thrown while another Java
// exception is pending, nor when Java cannot find the class: the error then
// goes unreported, and the failed lookup does not take its place.
inline void throwJavaException(JNIEnv* env, const char* className, const char* message) {
    if (env->ExceptionCheck()) {
        return;
    }
    jclass exceptionClass = env->FindClass(className);
    if (exceptionClass == nullptr) {
        env->ExceptionClear();
        return;
    }
    env->ThrowNew(exceptionClass, message);
    env->DeleteLocalRef(exceptionClass);
}

// Prints and clears a pending Java exception; true when there was one.
inline bool describePendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionDescribe();
    return true;
}

}  // namespace harlix::graphics
