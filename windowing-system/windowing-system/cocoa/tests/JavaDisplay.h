#pragma once

#include <JavaNativeFoundation/JavaNativeFoundation.h>
#include <jni.h>

#include "RecordingJavaObject.h"

namespace windowing_test {

// A recording Java display object (com/harlix/mac_windowing_system/CocoaDisplay).
class JavaDisplay : public RecordingJavaObject {
public:
    JavaDisplay()
        : RecordingJavaObject("com/harlix/mac_windowing_system/CocoaDisplay", "callback failed on purpose") {}

    // A new wrapper of the object, borrowed.
    ns::JNFJObjectWrapper* wrapper() const {
        return ns::JNFJObjectWrapper::wrapperWithJObject(object(), mEnv);
    }

    // Makes the window handle known to getTopLevelWindowHandle.
    void addWindow(jobject handle) const {
        mEnv->CallVoidMethod(
                object(),
                mEnv->GetMethodID(mClass, "addWindow",
                                  "(Lcom/harlix/mac_windowing_system/CocoaTopLevelWindowHandle;)V"),
                handle);
        if (mEnv->ExceptionCheck()) {
            mEnv->ExceptionDescribe();
            mEnv->ExceptionClear();
        }
    }
};

}  // namespace windowing_test
