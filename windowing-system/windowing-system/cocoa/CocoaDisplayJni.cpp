// The native methods of com/harlix/mac_windowing_system/CocoaDisplay. Each
// runs on the thread its table entry names: handed to the main thread without
// waiting, handed over and waited for, or on the calling Java thread.

#include <JavaNativeFoundation/JavaNativeFoundation.h>
#include <dispatch/dispatch.h>
#include <jni.h>

#include "HXDisplay.h"
#include "JavaCallbacks.h"
#include "com_harlix_mac_windowing_system_CocoaDisplay.h"

namespace {

const JNFClassInfo JAVA_RUNNABLE("java/lang/Runnable");
const JNFMemberInfo RUNNABLE_RUN(JAVA_RUNNABLE, "run", "()V");

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaDisplay_init(JNIEnv* env, jobject self) {
    JNFWrapNativeMethod(env, [&] {
        ns::JNFJObjectWrapper* display = ns::JNFJObjectWrapper::wrapperWithJObject(self, env);
        display->performSelectorOnMainThread(
                [display = ns::Ref<ns::JNFJObjectWrapper>::retain(display)] {
                    HXDisplay::setupDisplayWithJavaDisplay(display.get());
                },
                false);
    });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaDisplay_runOnMainThread(JNIEnv* env,
                                                                                           jobject,
                                                                                           jobject runnable) {
    JNFWrapNativeMethod(env, [&] {
        jobject globalRunnable = JNFNewGlobalRef(env, runnable);
        dispatch_async(dispatch_get_main_queue(), [globalRunnable] {
            JNIEnv* mainEnv = HXDisplay::javaEnv();
            JavaCallbacks::callVoid(mainEnv, globalRunnable, RUNNABLE_RUN);
            JNFDeleteGlobalRef(mainEnv, globalRunnable);
        });
    });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaDisplay_stopEventLoopThread(JNIEnv* env,
                                                                                               jobject) {
    JNFWrapNativeMethod(env, [&] { NSApp->performSelectorOnMainThread([] { NSApp->stop(nullptr); }, true); });
}

}  // extern "C"
