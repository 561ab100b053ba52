#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <string>

#include "jvm/EmbeddedJvm.h"

namespace harlix::testing {

// What the call wrote to standard output (where log lines go).
inline std::string standardOutputOf(const std::function<void()>& call) {
    ::testing::internal::CaptureStdout();
    call();
    return ::testing::internal::GetCapturedStdout();
}

// A new object of the class through its constructor without arguments.
inline jobject newJavaObject(JNIEnv* env, const char* className) {
    jclass javaClass = env->FindClass(className);
    EXPECT_NE(javaClass, nullptr) << className;
    jobject object = env->NewObject(javaClass, env->GetMethodID(javaClass, "<init>", "()V"));
    env->DeleteLocalRef(javaClass);
    return object;
}

inline jint callIntMethod(JNIEnv* env, jobject object, const char* name) {
    jclass javaClass = env->GetObjectClass(object);
    jint result = env->CallIntMethod(object, env->GetMethodID(javaClass, name, "()I"));
    EXPECT_FALSE(env->ExceptionCheck()) << name;
    env->DeleteLocalRef(javaClass);
    return result;
}

}  // namespace harlix::testing
