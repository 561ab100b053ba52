#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "jvm/EmbeddedJvm.h"

// The Java test doubles of the windowing system's Java side record each
// callback as a line (takeCalls) and can be told to throw from every later
// callback (failCallbacksWith).
namespace windowing_test {

// The lines of a Java string array that a call just answered; empty for
// null, "<exception>" when the call raised.
inline std::vector<std::string> linesOf(JNIEnv* env, jobjectArray array) {
    std::vector<std::string> lines;
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        return {"<exception>"};
    }
    for (jsize i = 0; array != nullptr && i < env->GetArrayLength(array); ++i) {
        auto line = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        if (line == nullptr) {
            lines.emplace_back("<null>");
            continue;
        }
        const char* chars = env->GetStringUTFChars(line, nullptr);
        lines.emplace_back(chars);
        env->ReleaseStringUTFChars(line, chars);
        env->DeleteLocalRef(line);
    }
    return lines;
}

// The callbacks that the recording Java object took down since the last call.
inline std::vector<std::string> takeCallsOf(JNIEnv* env, jobject object) {
    jclass objectClass = env->GetObjectClass(object);
    auto calls = static_cast<jobjectArray>(env->CallObjectMethod(
            object, env->GetMethodID(objectClass, "takeCalls", "()[Ljava/lang/String;")));
    std::vector<std::string> lines = linesOf(env, calls);
    env->DeleteLocalRef(calls);
    env->DeleteLocalRef(objectClass);
    return lines;
}

// Every later callback of the recording Java object records itself, then
// throws an IllegalStateException with the message.
inline void failCallbacksOf(JNIEnv* env, jobject object, const char* message) {
    jclass objectClass = env->GetObjectClass(object);
    jclass failureClass = env->FindClass("java/lang/IllegalStateException");
    jstring text = env->NewStringUTF(message);
    jobject failure = env->NewObject(failureClass,
                                     env->GetMethodID(failureClass, "<init>", "(Ljava/lang/String;)V"), text);
    env->CallVoidMethod(object,
                        env->GetMethodID(objectClass, "failCallbacksWith", "(Ljava/lang/RuntimeException;)V"),
                        failure);
    if (env->ExceptionCheck()) {
        ADD_FAILURE() << "failCallbacksWith raised";
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
    env->DeleteLocalRef(failure);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(failureClass);
    env->DeleteLocalRef(objectClass);
}

// A new recording Java object of the class, made with its constructor
// without arguments and held for the test's life.
class RecordingJavaObject {
public:
    RecordingJavaObject(const char* className, const char* failureMessage)
        : mEnv(harlix::testing::jniEnv()),
          mClass(mEnv->FindClass(className)),
          mFailureMessage(failureMessage) {
        jobject local = mEnv->NewObject(mClass, mEnv->GetMethodID(mClass, "<init>", "()V"));
        mObject = mEnv->NewGlobalRef(local);
        mEnv->DeleteLocalRef(local);
    }
    ~RecordingJavaObject() { mEnv->DeleteGlobalRef(mObject); }
    RecordingJavaObject(const RecordingJavaObject&) = delete;
    RecordingJavaObject& operator=(const RecordingJavaObject&) = delete;

    jobject object() const { return mObject; }
    std::vector<std::string> takeCalls() const { return takeCallsOf(mEnv, mObject); }
    // Every later callback records itself, then throws.
    void failCallbacks() const { failCallbacksOf(mEnv, mObject, mFailureMessage); }

protected:
    JNIEnv* const mEnv;
    const jclass mClass;

private:
    const char* const mFailureMessage;
    jobject mObject;
};

}  // namespace windowing_test
