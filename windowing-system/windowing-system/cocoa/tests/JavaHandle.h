#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "JavaDisplay.h"
#include "jvm/EmbeddedJvm.h"

namespace windowing_test {

// A Java window handle of the class (a CocoaTopLevelWindowHandle), recording
// its callbacks.
class JavaHandle {
public:
    explicit JavaHandle(const char* className) : mEnv(harlix::testing::jniEnv()) {
        jclass handleClass = mEnv->FindClass(className);
        jobject local = mEnv->NewObject(handleClass, mEnv->GetMethodID(handleClass, "<init>", "()V"));
        mObject = mEnv->NewGlobalRef(local);
        mEnv->DeleteLocalRef(local);
        mEnv->DeleteLocalRef(handleClass);
    }
    ~JavaHandle() { mEnv->DeleteGlobalRef(mObject); }
    JavaHandle(const JavaHandle&) = delete;
    JavaHandle& operator=(const JavaHandle&) = delete;

    jobject object() const { return mObject; }

    // The callbacks recorded since the last call.
    std::vector<std::string> takeCalls() const {
        jclass topLevel = mEnv->FindClass("com/harlix/mac_windowing_system/CocoaTopLevelWindowHandle");
        auto calls = static_cast<jobjectArray>(mEnv->CallObjectMethod(
                mObject, mEnv->GetMethodID(topLevel, "takeCalls", "()[Ljava/lang/String;")));
        std::vector<std::string> lines = linesOf(mEnv, calls);
        mEnv->DeleteLocalRef(calls);
        mEnv->DeleteLocalRef(topLevel);
        return lines;
    }

    // Every later callback records itself, then throws a RuntimeException.
    void failCallbacks() const {
        jclass topLevel = mEnv->FindClass("com/harlix/mac_windowing_system/CocoaTopLevelWindowHandle");
        jclass runtimeException = mEnv->FindClass("java/lang/RuntimeException");
        jobject failure =
                mEnv->NewObject(runtimeException, mEnv->GetMethodID(runtimeException, "<init>", "()V"));
        mEnv->CallVoidMethod(
                mObject, mEnv->GetMethodID(topLevel, "failCallbacksWith", "(Ljava/lang/RuntimeException;)V"),
                failure);
        if (mEnv->ExceptionCheck()) {
            mEnv->ExceptionDescribe();
            mEnv->ExceptionClear();
        }
        mEnv->DeleteLocalRef(failure);
        mEnv->DeleteLocalRef(runtimeException);
        mEnv->DeleteLocalRef(topLevel);
    }

private:
    JNIEnv* mEnv;
    jobject mObject;
};

}  // namespace windowing_test
