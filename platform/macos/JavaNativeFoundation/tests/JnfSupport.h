#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>

#include "jvm/EmbeddedJvm.h"

namespace jnf_test {

// The message of the pending Java exception with its class ("java.lang.
// RuntimeException: text"), cleared; empty when none is pending.
inline std::string takeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (thrown == nullptr) {
        return {};
    }
    env->ExceptionClear();
    jclass throwable = env->FindClass("java/lang/Throwable");
    auto text = static_cast<jstring>(
            env->CallObjectMethod(thrown, env->GetMethodID(throwable, "toString", "()Ljava/lang/String;")));
    EXPECT_FALSE(env->ExceptionCheck());
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string result(chars);
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

inline std::string utf8Of(JNIEnv* env, jstring string) {
    const char* chars = env->GetStringUTFChars(string, nullptr);
    std::string result(chars);
    env->ReleaseStringUTFChars(string, chars);
    return result;
}

}  // namespace jnf_test
