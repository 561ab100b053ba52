#pragma once

#include <Foundation/Foundation.h>
#include <JavaNativeFoundation/JavaNativeFoundation.h>
#include <jni.h>

#include <utility>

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

// The call's result; `whenRaised` when it raised.
template <typename Result, typename Call>
Result resultOf(JNIEnv* env, Result whenRaised, Call call) {
    Result result = whenRaised;
    try {
        result = call();
    } catch (const ns::JNFException&) {
        // The lookup's Java exception is pending: handled below.
    }
    if (env->ExceptionCheck()) {
        describeAndClearJavaException(env);
        return whenRaised;
    }
    return result;
}

// The method's result, a local reference; null when it raised.
template <typename... Arguments>
jobject callObject(JNIEnv* env, jobject object, const JNFMemberInfo& method, Arguments... arguments) {
    return resultOf<jobject>(env, nullptr,
                             [&] { return JNFCallObjectMethod(env, object, method, arguments...); });
}

// The method's result; `whenRaised` when it raised.
template <typename... Arguments>
bool callBoolean(JNIEnv* env, jobject object, bool whenRaised, const JNFMemberInfo& method,
                 Arguments... arguments) {
    return resultOf<bool>(env, whenRaised, [&] {
        return JNFCallBooleanMethod(env, object, method, arguments...) == JNI_TRUE;
    });
}

template <typename... Arguments>
jint callInt(JNIEnv* env, jobject object, jint whenRaised, const JNFMemberInfo& method,
             Arguments... arguments) {
    return resultOf<jint>(env, whenRaised,
                          [&] { return JNFCallIntMethod(env, object, method, arguments...); });
}

// Arguments of callbacks, as local references; null when they cannot be made.
jstring javaString(JNIEnv* env, ns::NSString* string);
jobjectArray javaStringArray(JNIEnv* env, ns::NSArray* strings);

// Deletes a callback's local reference when it goes: the event loop makes
// many callbacks without returning to Java.
class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject object) : mEnv(env), mObject(object) {}
    ~LocalRef() {
        if (mObject != nullptr) {
            mEnv->DeleteLocalRef(mObject);
        }
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    jobject get() const { return mObject; }

private:
    JNIEnv* mEnv;
    jobject mObject;
};

}  // namespace JavaCallbacks
