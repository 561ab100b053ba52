#pragma once

#include <AppKit/AppKit.h>
#include <jni.h>

#include <string>
#include <vector>

#include "HXJavaWindow.h"
#include "RecordingJavaObject.h"

namespace windowing_test {

// A window of the application whose Java side is a recording
// com/harlix/mac_windowing_system/CocoaTopLevelWindowHandle of its number.
class JavaWindow final : public ns::NSWindow, public HXJavaWindow {
public:
    static ns::Ref<JavaWindow> make() { return ns::Ref<JavaWindow>::adopt(new JavaWindow()); }

    jobject javaWindow() const override { return mHandle; }

    // Java lets the window go: it keeps its number but has no Java side.
    void dispose() {
        mEnv->DeleteGlobalRef(mHandle);
        mHandle = nullptr;
    }

    // The callbacks recorded since the last call.
    std::vector<std::string> takeCalls() const { return takeCallsOf(mEnv, mRecorder); }

private:
    JavaWindow() : mEnv(harlix::testing::jniEnv()) {
        mClass = mEnv->FindClass("com/harlix/mac_windowing_system/CocoaTopLevelWindowHandle");
        jobject local = mEnv->NewObject(mClass, mEnv->GetMethodID(mClass, "<init>", "(J)V"),
                                        static_cast<jlong>(windowNumber()));
        mHandle = mEnv->NewGlobalRef(local);
        mRecorder = mEnv->NewGlobalRef(local);
        mEnv->DeleteLocalRef(local);
    }
    ~JavaWindow() override {
        if (mHandle != nullptr) {
            mEnv->DeleteGlobalRef(mHandle);
        }
        mEnv->DeleteGlobalRef(mRecorder);
    }

    JNIEnv* mEnv;
    jclass mClass;
    jobject mHandle;
    // What the test reads the calls from, also after dispose.
    jobject mRecorder;
};

}  // namespace windowing_test
