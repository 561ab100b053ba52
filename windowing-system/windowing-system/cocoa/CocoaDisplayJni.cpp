// The native methods of com/harlix/mac_windowing_system/CocoaDisplay. Each
// runs on the thread its table entry names: handed to the main thread without
// waiting, handed over and waited for, or on the calling Java thread.

#include <JavaNativeFoundation/JavaNativeFoundation.h>
#include <dispatch/dispatch.h>
#include <jni.h>

#include <CoreGraphics/CoreGraphics.h>

#include "DragOperations.h"
#include "HXCursor.h"
#include "HXDisplay.h"
#include "JavaCallbacks.h"
#include "JavaNumbers.h"
#include "TextInputSession.h"
#include "com_harlix_mac_windowing_system_CocoaDisplay.h"
#include "windowing-system/graphics/core/JavaExceptions.h"

namespace {

const JNFClassInfo JAVA_RUNNABLE("java/lang/Runnable");
const JNFMemberInfo RUNNABLE_RUN(JAVA_RUNNABLE, "run", "()V");

// getScreensNative reports at most this many displays.
constexpr uint32_t MAX_REPORTED_DISPLAYS = 25;

ns::NSString* const DOUBLE_CLICK_THRESHOLD = NSSTR("com.apple.mouse.doubleClickThreshold");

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
    if (runnable == nullptr) {
        // Raised on the main thread, the failure would reach nobody who can act on it.
        harlix::graphics::throwJavaException(env, "java/lang/NullPointerException", "runnable is null");
        return;
    }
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
    // The application may not exist yet on this thread's side of the hand-over
    // (init is still queued): it is looked up on the main thread.
    JNFWrapNativeMethod(env, [&] {
        ns::NSRunLoop::mainRunLoop()->performSelectorOnMainThread(
                [] {
                    if (NSApp != nullptr) {
                        NSApp->stop(nullptr);
                    }
                },
                true);
    });
}

JNIEXPORT jintArray JNICALL Java_com_harlix_mac_1windowing_1system_CocoaDisplay_getScreensNative(JNIEnv* env,
                                                                                                 jobject) {
    return JNFWrapNativeMethod(env, [&] {
        CGDirectDisplayID displays[MAX_REPORTED_DISPLAYS];
        uint32_t count = 0;
        if (CGGetActiveDisplayList(MAX_REPORTED_DISPLAYS, displays, &count) != kCGErrorSuccess) {
            count = 0;
        }
        jintArray ids = JNFNewIntArray(env, static_cast<jsize>(count));
        static_assert(sizeof(CGDirectDisplayID) == sizeof(jint));
        env->SetIntArrayRegion(ids, 0, static_cast<jsize>(count), reinterpret_cast<const jint*>(displays));
        return ids;
    });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaDisplay_beginEventProcessing(JNIEnv*,
                                                                                                jobject) {}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaDisplay_endEventProcessing(JNIEnv*,
                                                                                              jobject) {}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaDisplay_flush(JNIEnv*, jobject) {}

JNIEXPORT jdouble JNICALL
Java_com_harlix_mac_1windowing_1system_CocoaDisplay_getUserDoubleClickTimeInMS(JNIEnv* env, jobject) {
    return JNFWrapNativeMethod(env, [&] {
        // A single-precision number of seconds, as the system keeps it.
        const float seconds = ns::NSUserDefaults::standardUserDefaults()->floatForKey(DOUBLE_CLICK_THRESHOLD);
        return static_cast<jdouble>(seconds) * 1000.0;
    });
}

JNIEXPORT void JNICALL
Java_com_harlix_mac_1windowing_1system_CocoaDisplay_associateMouseAndMouseCursorPosition(JNIEnv* env, jobject,
                                                                                         jboolean associate) {
    JNFWrapNativeMethod(env, [&] { CGAssociateMouseAndMouseCursorPosition(associate); });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaDisplay_registerMouseCursorStyle(
        JNIEnv* env, jobject, jint id, jstring imagePath, jdouble hotSpotX, jdouble hotSpotY) {
    JNFWrapNativeMethod(env, [&] {
        HXCursor::registerCursorWithId(id, JNFJavaToNSString(env, imagePath),
                                       saturatedTruncation<jint>(hotSpotX),
                                       saturatedTruncation<jint>(hotSpotY));
    });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaDisplay_setDragAndDropCursors(
        JNIEnv* env, jobject, jint notAllowed, jint copy, jint move, jint link) {
    JNFWrapNativeMethod(env, [&] { HXCursor::setDragAndDropCursorIds(notAllowed, copy, move, link); });
}

JNIEXPORT jlong JNICALL
Java_com_harlix_mac_1windowing_1system_CocoaDisplay_javaToNativeDropAction(JNIEnv*, jobject, jint action) {
    return static_cast<jlong>(DragOperations::javaToNativeDragOperation(action));
}

JNIEXPORT jint JNICALL
Java_com_harlix_mac_1windowing_1system_CocoaDisplay_nativeToJavaDropAction(JNIEnv*, jobject, jint operation) {
    // Java passes the operation's low 32 bits.
    return DragOperations::nativeToJavaDragOperation(static_cast<uint32_t>(operation));
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaDisplay_setCocoaTextInputSession(
        JNIEnv* env, jobject, jobject session) {
    TextInputSession::replaceSession(env, session);
}

JNIEXPORT void JNICALL
Java_com_harlix_mac_1windowing_1system_CocoaDisplay_invalidateCharacterCoordinates(JNIEnv*, jobject) {
    ns::NSAutoreleasePool pool;
    ns::NSTextInputContext* context = ns::NSTextInputContext::currentInputContext();
    if (cocoaTextInputSession != nullptr && context != nullptr) {
        context->invalidateCharacterCoordinates();
    }
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaDisplay_discardMarkedText(JNIEnv*,
                                                                                             jobject) {
    ns::NSAutoreleasePool pool;
    ns::NSTextInputContext* context = ns::NSTextInputContext::currentInputContext();
    if (cocoaTextInputSession != nullptr && context != nullptr) {
        context->discardMarkedText();
    }
}

}  // extern "C"
