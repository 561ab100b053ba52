// The Metal device that windows draw on, as the graphics library's Skia
// context of the calling thread has it, and GPU captures of it.

#include <Metal/Metal.h>
#include <jni.h>

#include "com_harlix_mac_windowing_system_CocoaDisplay.h"
#include "windowing-system/graphics/skia/SkiaGrMtlContext.h"

extern "C" {

// Lent to Java: 0 when the machine has no Metal device.
JNIEXPORT jlong JNICALL Java_com_harlix_mac_1windowing_1system_CocoaDisplay_getMetalDeviceAddress(JNIEnv*,
                                                                                                  jobject) {
    return reinterpret_cast<jlong>(harlix::graphics::SkiaGrMtlContext::getInstance().getDevice());
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaDisplay_captureGpuFrame(JNIEnv*, jobject,
                                                                                           jlong device) {
    ns::MTLCaptureManager::sharedCaptureManager()->startCaptureWithDevice(
            reinterpret_cast<ns::MTLDevice*>(device));
}

}  // extern "C"
