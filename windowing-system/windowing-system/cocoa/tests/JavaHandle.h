#pragma once

#include "RecordingJavaObject.h"
#include "com_harlix_mac_windowing_system_CocoaWindowHandle.h"

namespace windowing_test {

// Binds Java's CocoaWindowHandle.dispose to the native this test binary
// links: the embedded virtual machine loads no library to find it in.
inline void bindDisposeNative(JNIEnv* env) {
    static const bool bound = [env] {
        jclass handleClass = env->FindClass("com/harlix/mac_windowing_system/CocoaWindowHandle");
        JNINativeMethod dispose{
                const_cast<char*>("dispose"), const_cast<char*>("(J)V"),
                reinterpret_cast<void*>(&Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_dispose)};
        const bool registered = env->RegisterNatives(handleClass, &dispose, 1) == JNI_OK;
        env->DeleteLocalRef(handleClass);
        return registered;
    }();
    ASSERT_TRUE(bound);
}

// The next callback of the method to the Java window handle disposes of the
// window of that number right after it is recorded, as Java may let a window
// go in any of its callbacks.
inline void disposeOnCallbackOf(JNIEnv* env, jobject handle, const char* method, jlong window) {
    bindDisposeNative(env);
    jclass handleClass = env->GetObjectClass(handle);
    jstring name = env->NewStringUTF(method);
    env->CallVoidMethod(handle, env->GetMethodID(handleClass, "disposeOnCallback", "(Ljava/lang/String;J)V"),
                        name, window);
    if (env->ExceptionCheck()) {
        ADD_FAILURE() << "disposeOnCallback raised";
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(handleClass);
}

// A Java window handle of the class (a CocoaTopLevelWindowHandle), recording
// its callbacks.
class JavaHandle : public RecordingJavaObject {
public:
    explicit JavaHandle(const char* className)
        : RecordingJavaObject(className, "window callback failed on purpose") {}

    void disposeOnCallback(const char* method, jlong window) const {
        disposeOnCallbackOf(mEnv, object(), method, window);
    }
};

}  // namespace windowing_test
