/*
 * Turns a pending Java exception into plain strings for tests to compare, by calling getName on
 * its class and getMessage on the exception itself.
 */
#include "PendingJavaException.h"

#include <gtest/gtest.h>

namespace harlix::testing {
namespace {

std::string callStringMethod(JNIEnv* env, jobject object, const char* className, const char* method) {
    jclass javaClass = env->FindClass(className);
    auto string = static_cast<jstring>(
            env->CallObjectMethod(object, env->GetMethodID(javaClass, method, "()Ljava/lang/String;")));
    EXPECT_FALSE(env->ExceptionCheck());
    // getMessage returns null for an exception without a message, which becomes an empty string
    // here.
    if (string == nullptr) {
        return "";
    }
    const char* utf = env->GetStringUTFChars(string, nullptr);
    std::string text(utf);
    env->ReleaseStringUTFChars(string, utf);
    return text;
}

}  // namespace

PendingJavaException takePendingJavaException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (thrown == nullptr) {
        return {};
    }
    // Must come before the calls below: JNI does not allow looking up classes or calling methods
    // while an exception is pending.
    env->ExceptionClear();
    return {callStringMethod(env, env->GetObjectClass(thrown), "java/lang/Class", "getName"),
            callStringMethod(env, thrown, "java/lang/Throwable", "getMessage")};
}

PendingJavaException cairoException(const char* message) {
    return {"com.harlix.graphics.cairo.CairoException", message};
}

}  // namespace harlix::testing
