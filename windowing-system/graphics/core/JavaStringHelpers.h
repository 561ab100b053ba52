#pragma once

#include <jni.h>

#include <string>

#include "base/core/String.h"
#include "windowing-system/graphics/core/Utf8Text.h"

// Scoped conversions between Java strings and the core library's strings.
// Each releases what it took from the JNI environment when it goes, on the
// thread and with the environment it was made with. A null Java string reads
// as the empty string.

// A Java string as a core string: surrogate pairs become one code point.
class JavaStringToStringHelper {
private:
    JNIEnv* env;
    jstring javaString;
    const jchar* chars;

public:
    JavaStringToStringHelper(JNIEnv* env, jstring javaString);
    ~JavaStringToStringHelper();
    JavaStringToStringHelper(const JavaStringToStringHelper&) = delete;
    JavaStringToStringHelper& operator=(const JavaStringToStringHelper&) = delete;

    const base::core::String value;
};

// The same, also as zero-terminated UTF-8 that cairo takes: a lone surrogate
// becomes U+FFFD.
class JavaStringUTF8Helper : public JavaStringToStringHelper {
public:
    JavaStringUTF8Helper(JNIEnv* env, jstring javaString)
        : JavaStringToStringHelper(env, javaString), utf8(harlix::graphics::toUtf8(value)) {}

    const char* c_str() const { return utf8.c_str(); }

    const std::string utf8;
};

// A Java string (a local reference) made from a core string. Made from UTF-16,
// so that characters outside the Basic Multilingual Plane survive. Null, with
// a Java exception pending, when the string cannot be made.
class StringToJavaStringHelper {
private:
    JNIEnv* env;
    const std::u16string utf16;

public:
    StringToJavaStringHelper(JNIEnv* env, const base::core::String& string);
    ~StringToJavaStringHelper();
    StringToJavaStringHelper(const StringToJavaStringHelper&) = delete;
    StringToJavaStringHelper& operator=(const StringToJavaStringHelper&) = delete;

    const jstring javaString;
};
