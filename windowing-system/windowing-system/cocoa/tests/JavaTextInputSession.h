#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "RecordingJavaObject.h"

namespace windowing_test {

// A recording Java text input object (com/harlix/mac_windowing_system/
// CocoaTextInputSession) whose answers the test sets.
class JavaTextInputSession : public RecordingJavaObject {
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

    JavaTextInputSession()
        : RecordingJavaObject("com/harlix/mac_windowing_system/CocoaTextInputSession",
                              "text input failed on purpose") {}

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
                object(),
                mEnv->GetMethodID(
                        mClass, "answer",
                        "(Lcom/harlix/windowing_system/TextRange;Lcom/harlix/windowing_system/"
                        "TextRange;ZLcom/harlix/mac_windowing_system/CocoaTextInputFirstRectResult;I)V"),
                selectedRange, markedRange, static_cast<jboolean>(hasMarkedText), rect, characterIndex);
        describeAndClear();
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
};

}  // namespace windowing_test
