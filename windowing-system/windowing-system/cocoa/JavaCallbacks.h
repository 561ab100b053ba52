#pragma once

#include <JavaNativeFoundation/JavaNativeFoundation.h>
#include <jni.h>

// Every callback of the windowing system into Java goes through here. A Java
// exception that the Java method raises, or that a failed lookup of it left,
// is described on standard error and cleared: none may stay pending into the
// next JNI call of the event loop.
namespace JavaCallbacks {

void describeAndClearJavaException(JNIEnv* env);

template <typename... Arguments>
void callVoid(JNIEnv* env, jobject object, const JNFMemberInfo& method, Arguments... arguments) {
    try {
        JNFCallVoidMethod(env, object, method, arguments...);
    } catch (const ns::JNFException&) {
        // The lookup's Java exception is pending: handled below.
    }
    describeAndClearJavaException(env);
}

}  // namespace JavaCallbacks
