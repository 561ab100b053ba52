#include "windowing-system/graphics/core/JavaStringHelpers.h"

#include "base/core/TextEncoding.h"

namespace {

const jchar* charsOf(JNIEnv* env, jstring javaString) {
    return javaString != nullptr ? env->GetStringChars(javaString, nullptr) : nullptr;
}

// Exactly the string's units: Java's characters are not followed by a zero unit.
base::core::String decode(JNIEnv* env, jstring javaString, const jchar* chars) {
    const jsize length = chars != nullptr ? env->GetStringLength(javaString) : 0;
    if (length == 0) {
        return base::core::String();
    }
    return base::core::String(chars, static_cast<int>(length * sizeof(jchar)), &base::core::gUTF16LE);
}

}  // namespace

JavaStringToStringHelper::JavaStringToStringHelper(JNIEnv* env, jstring javaString)
    : env(env),
      javaString(javaString),
      chars(charsOf(env, javaString)),
      value(decode(env, javaString, chars)) {}

JavaStringToStringHelper::~JavaStringToStringHelper() {
    if (chars != nullptr) {
        env->ReleaseStringChars(javaString, chars);
    }
}

StringToJavaStringHelper::StringToJavaStringHelper(JNIEnv* env, const base::core::String& string)
    : env(env),
      utf16(string.getUTF16String(&base::core::gUTF16LE)),
      javaString(env->NewString(reinterpret_cast<const jchar*>(utf16.data()),
                                static_cast<jsize>(utf16.size()))) {}

StringToJavaStringHelper::~StringToJavaStringHelper() {
    if (javaString != nullptr) {
        env->DeleteLocalRef(javaString);
    }
}
