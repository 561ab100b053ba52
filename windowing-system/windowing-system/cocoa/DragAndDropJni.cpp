// The natives of com/harlix/mac_windowing_system/CocoaDisplay that start a
// drag from a window. They run on the calling thread, which Java keeps to the
// main thread, inside the handling of the event that starts the drag. A
// window number that names no window does nothing.

#include <JavaNativeFoundation/JavaNativeFoundation.h>
#include <jni.h>

#include "HXWindow.h"
#include "com_harlix_mac_windowing_system_CocoaDisplay.h"

namespace {

// The strings, copied in order; nil for null. A null element raises
// NSInvalidArgumentException, a Java exception on return.
ns::NSArray* stringsOf(JNIEnv* env, jobjectArray strings) {
    if (strings == nullptr) {
        return nullptr;
    }
    ns::NSMutableArray* copied = ns::NSMutableArray::array();
    const jsize count = env->GetArrayLength(strings);
    for (jsize i = 0; i < count; ++i) {
        auto string = static_cast<jstring>(env->GetObjectArrayElement(strings, i));
        ns::NSString* copy = JNFJavaToNSString(env, string);
        env->DeleteLocalRef(string);
        copied->addObject(copy);
    }
    return copied;
}

template <typename Work>
void withWindow(JNIEnv* env, jlong window, const Work& work) {
    JNFWrapNativeMethod(env, [&] {
        auto* found = dynamic_cast<HXWindow*>(
                NSApp == nullptr ? nullptr : NSApp->windowWithWindowNumber(static_cast<NSInteger>(window)));
        if (found != nullptr) {
            work(found);
        }
    });
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaDisplay_startFileDragAndDrop(
        JNIEnv* env, jobject, jlong window, jobjectArray paths) {
    withWindow(env, window, [&](HXWindow* found) { found->startFileDragAndDrop(stringsOf(env, paths)); });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaDisplay_startTextDragAndDrop(
        JNIEnv* env, jobject, jlong window, jobjectArray texts) {
    withWindow(env, window, [&](HXWindow* found) { found->startTextDragAndDrop(stringsOf(env, texts)); });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaDisplay_startInternalDragAndDrop(
        JNIEnv* env, jobject, jlong window) {
    withWindow(env, window, [](HXWindow* found) { found->startInternalDragAndDrop(); });
}

}  // extern "C"
