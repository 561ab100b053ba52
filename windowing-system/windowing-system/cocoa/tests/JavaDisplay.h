#pragma once

#include <JavaNativeFoundation/JavaNativeFoundation.h>
#include <jni.h>

#include <string>
#include <vector>

#include "jvm/EmbeddedJvm.h"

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

// A recording Java display object (com/harlix/mac_windowing_system/CocoaDisplay).
class JavaDisplay {
public:
    JavaDisplay() : mEnv(harlix::testing::jniEnv()) {
        mClass = mEnv->FindClass("com/harlix/mac_windowing_system/CocoaDisplay");
        jobject local = mEnv->NewObject(mClass, mEnv->GetMethodID(mClass, "<init>", "()V"));
        mObject = mEnv->NewGlobalRef(local);
        mEnv->DeleteLocalRef(local);
    }
    ~JavaDisplay() { mEnv->DeleteGlobalRef(mObject); }
    JavaDisplay(const JavaDisplay&) = delete;
    JavaDisplay& operator=(const JavaDisplay&) = delete;

    jobject object() const { return mObject; }
    // A new wrapper of the object, borrowed.
    ns::JNFJObjectWrapper* wrapper() const {
        return ns::JNFJObjectWrapper::wrapperWithJObject(mObject, mEnv);
    }

    // The callbacks recorded since the last call.
    std::vector<std::string> takeCalls() const {
        auto calls = static_cast<jobjectArray>(mEnv->CallObjectMethod(
                mObject, mEnv->GetMethodID(mClass, "takeCalls", "()[Ljava/lang/String;")));
        std::vector<std::string> lines = linesOf(mEnv, calls);
        mEnv->DeleteLocalRef(calls);
        return lines;
    }

    // Makes the window handle known to getTopLevelWindowHandle.
    void addWindow(jobject handle) const {
        mEnv->CallVoidMethod(
                mObject,
                mEnv->GetMethodID(mClass, "addWindow",
                                  "(Lcom/harlix/mac_windowing_system/CocoaTopLevelWindowHandle;)V"),
                handle);
        if (mEnv->ExceptionCheck()) {
            mEnv->ExceptionDescribe();
            mEnv->ExceptionClear();
        }
    }

    // Every later callback throws a RuntimeException after recording itself.
    void failCallbacks() const {
        jclass failureClass = mEnv->FindClass("java/lang/IllegalStateException");
        jobject failure = mEnv->NewObject(failureClass,
                                          mEnv->GetMethodID(failureClass, "<init>", "(Ljava/lang/String;)V"),
                                          mEnv->NewStringUTF("callback failed on purpose"));
        mEnv->CallVoidMethod(
                mObject, mEnv->GetMethodID(mClass, "failCallbacksWith", "(Ljava/lang/RuntimeException;)V"),
                failure);
        if (mEnv->ExceptionCheck()) {
            mEnv->ExceptionDescribe();
            mEnv->ExceptionClear();
        }
    }

private:
    JNIEnv* mEnv;
    jclass mClass;
    jobject mObject;
};

}  // namespace windowing_test
