#include "JavaCallbacks.h"

#include "JavaStrings.h"

namespace JavaCallbacks {

void describeAndClearJavaException(JNIEnv* env) {
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
}

jstring javaString(JNIEnv* env, ns::NSString* string) {
    try {
        return JNFNSToJavaString(env, string);
    } catch (const ns::JNFException&) {
        describeAndClearJavaException(env);
        return nullptr;
    }
}

jobjectArray javaStringArray(JNIEnv* env, ns::NSArray* strings) {
    try {
        return JavaStrings::nativeToJavaStringArray(strings, env);
    } catch (const ns::JNFException&) {
        describeAndClearJavaException(env);
        return nullptr;
    }
}

}  // namespace JavaCallbacks
