#pragma once

#include <jni.h>

namespace harlix::graphics {

// Throws the Java exception of the class (a JNI class name) with the message,
// pending when the native returns. Nothing is thrown when Java cannot find the
// class (the failed lookup is not left pending in its place), or while another
// Java exception is pending.
void throwJavaException(JNIEnv* env, const char* className, const char* message);

}  // namespace harlix::graphics
