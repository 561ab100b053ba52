#include "JavaStrings.h"

#include <JavaNativeFoundation/JavaNativeFoundation.h>

namespace JavaStrings {

namespace {

const JNFClassInfo JAVA_STRING("java/lang/String");

jstring javaStringOf(JNIEnv* env, ns::NSObject* element) {
    if (auto* url = dynamic_cast<ns::NSURL*>(element)) {
        return url->path() == nullptr ? nullptr : JNFNormalizedJavaStringForPath(env, url->path());
    }
    return JNFNSToJavaString(env, element->description());
}

}  // namespace

jobjectArray nativeToJavaStringArray(ns::NSArray* array, JNIEnv* env) {
    jobjectArray strings = JNFNewObjectArray(env, JAVA_STRING, static_cast<jsize>(array->count()));
    jsize index = 0;
    for (ns::NSObject* element : *array) {
        jstring string = javaStringOf(env, element);
        env->SetObjectArrayElement(strings, index++, string);
        env->DeleteLocalRef(string);
    }
    return strings;
}

}  // namespace JavaStrings
