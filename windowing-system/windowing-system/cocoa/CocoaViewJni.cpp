// The native methods of the Java window handles that make a window's content
// view and lend its layer. Java calls them on the main thread, before it
// creates the window around the view.

#include <jni.h>

#include <cstdint>

#include "HXView.h"
#include "com_harlix_mac_windowing_system_CocoaTopLevelWindowHandle.h"

extern "C" {

// The view's one reference goes with its address; the window it becomes the
// content of releases it.
JNIEXPORT jlong JNICALL Java_com_harlix_mac_1windowing_1system_CocoaTopLevelWindowHandle_createNativeView(
        JNIEnv*, jobject, jlong device, jint width, jint height, jint pixelFormat) {
    HXView* view = HXView::alloc()->initWithFrame(
            NSMakeRect(0, 0, width, height), reinterpret_cast<ns::MTLDevice*>(device),
            static_cast<std::uint64_t>(static_cast<std::int64_t>(pixelFormat)));
    return reinterpret_cast<jlong>(view);
}

// Lent without a reference: valid while the view's window exists.
JNIEXPORT jlong JNICALL
Java_com_harlix_mac_1windowing_1system_CocoaTopLevelWindowHandle_getNativeLayerAddress(JNIEnv*, jobject,
                                                                                       jlong view) {
    return reinterpret_cast<jlong>(reinterpret_cast<HXView*>(view)->layer());
}

}  // extern "C"
