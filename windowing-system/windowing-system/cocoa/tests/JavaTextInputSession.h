#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "JavaDisplay.h"
#include "jvm/EmbeddedJvm.h"

namespace windowing_test {

// A recording Java text input object (com/harlix/mac_windowing_system/
// CocoaTextInputSession) whose answers the test sets.
class JavaTextInputSession {
public:
    // A range or rectangle that the object answers; absent: null.
    struct Range {
        bool present = false;
        jint offset = 0;
        jint length = 0;
    };
    struct Rect {
        bool present = false;
        jfloat x = 0, y = 0, width = 0, height = 0;
        jint offset = 0, length = 0;
    };

    JavaTextInputSession() : mEnv(harlix::testing::jniEnv()) {
        mClass = mEnv->FindClass("com/harlix/mac_windowing_system/CocoaTextInputSession");
        jobject local = mEnv->NewObject(mClass, mEnv->GetMethodID(mClass, "<init>", "()V"));
        mObject = mEnv->NewGlobalRef(local);
        mEnv->DeleteLocalRef(local);
    }
    ~JavaTextInputSession() { mEnv->DeleteGlobalRef(mObject); }
    JavaTextInputSession(const JavaTextInputSession&) = delete;
    JavaTextInputSession& operator=(const JavaTextInputSession&) = delete;

    jobject object() const { return mObject; }

    void answer(Range selected, Range marked, bool hasMarkedText, Rect firstRect, jint characterIndex) const {
        jobject selectedRange = textRange(selected);
        jobject markedRange = textRange(marked);
        jobject rect = nullptr;
        if (firstRect.present) {
            jclass rectClass =
                    mEnv->FindClass("com/harlix/mac_windowing_system/CocoaTextInputFirstRectResult");
            rect = mEnv->NewObject(rectClass, mEnv->GetMethodID(rectClass, "<init>", "(FFFFII)V"),
                                   firstRect.x, firstRect.y, firstRect.width, firstRect.height,
                                   firstRect.offset, firstRect.length);
        }
        mEnv->CallVoidMethod(
                mObject,
                mEnv->GetMethodID(
                        mClass, "answer",
                        "(Lcom/harlix/windowing_system/TextRange;Lcom/harlix/windowing_system/"
                        "TextRange;ZLcom/harlix/mac_windowing_system/CocoaTextInputFirstRectResult;I)V"),
                selectedRange, markedRange, static_cast<jboolean>(hasMarkedText), rect, characterIndex);
        describeAndClear();
    }

    // Every later callback throws a RuntimeException after recording itself.
    void failCallbacks() const {
        jclass failureClass = mEnv->FindClass("java/lang/IllegalStateException");
        jobject failure = mEnv->NewObject(failureClass,
                                          mEnv->GetMethodID(failureClass, "<init>", "(Ljava/lang/String;)V"),
                                          mEnv->NewStringUTF("text input failed on purpose"));
        mEnv->CallVoidMethod(
                mObject, mEnv->GetMethodID(mClass, "failCallbacksWith", "(Ljava/lang/RuntimeException;)V"),
                failure);
        describeAndClear();
    }

    // The callbacks recorded since the last call.
    std::vector<std::string> takeCalls() const {
        auto calls = static_cast<jobjectArray>(mEnv->CallObjectMethod(
                mObject, mEnv->GetMethodID(mClass, "takeCalls", "()[Ljava/lang/String;")));
        std::vector<std::string> lines = linesOf(mEnv, calls);
        mEnv->DeleteLocalRef(calls);
        return lines;
    }

private:
    jobject textRange(Range range) const {
        if (!range.present) {
            return nullptr;
        }
        jclass rangeClass = mEnv->FindClass("com/harlix/windowing_system/TextRange");
        return mEnv->NewObject(rangeClass, mEnv->GetMethodID(rangeClass, "<init>", "(II)V"), range.offset,
                               range.length);
    }

    void describeAndClear() const {
        if (mEnv->ExceptionCheck()) {
            mEnv->ExceptionDescribe();
            mEnv->ExceptionClear();
        }
    }

    JNIEnv* mEnv;
    jclass mClass;
    jobject mObject;
};

}  // namespace windowing_test
