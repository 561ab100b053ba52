// The Metal display link of the Java MetalDisplayLink: a paint scheduler per
// link, handed to Java as its address and released by disposeDisplayLink.

#include <Foundation/Foundation.h>
#include <JavaNativeFoundation/JavaNativeFoundation.h>
#include <QuartzCore/QuartzCore.h>
#include <jni.h>

#include "MetalPaintEventScheduler.h"
#include "com_harlix_mac_windowing_system_MetalDisplayLink.h"

namespace {

// The first system with CAMetalDisplayLink.
constexpr ns::NSOperatingSystemVersion METAL_DISPLAY_LINK_SYSTEM{14, 0, 0};

template <typename Work>
void withScheduler(JNIEnv* env, jlong scheduler, const Work& work) {
    JNFWrapNativeMethod(env, [&] {
        if (auto* found = reinterpret_cast<MetalPaintEventScheduler*>(scheduler); found != nullptr) {
            work(found);
        }
    });
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL
Java_com_harlix_mac_1windowing_1system_MetalDisplayLink_supportsMetalDisplayLink(JNIEnv*, jobject) {
    return ns::NSProcessInfo::processInfo()->isOperatingSystemAtLeastVersion(METAL_DISPLAY_LINK_SYSTEM)
                   ? JNI_TRUE
                   : JNI_FALSE;
}

JNIEXPORT jlong JNICALL Java_com_harlix_mac_1windowing_1system_MetalDisplayLink_createDisplayLink(
        JNIEnv* env, jobject self, jlong layer, jfloat minRate, jfloat maxRate, jfloat preferredRate,
        jfloat preferredLatency) {
    return JNFWrapNativeMethod(env, [&]() -> jlong {
        return reinterpret_cast<jlong>(MetalPaintEventScheduler::alloc()->initWithJavaInstance(
                self, env, reinterpret_cast<ns::CAMetalLayer*>(layer), minRate, maxRate, preferredRate,
                preferredLatency));
    });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_MetalDisplayLink_startDisplayLink(
        JNIEnv* env, jobject, jlong scheduler) {
    withScheduler(env, scheduler, [](MetalPaintEventScheduler* found) { found->start(); });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_MetalDisplayLink_stopDisplayLink(
        JNIEnv* env, jobject, jlong scheduler) {
    withScheduler(env, scheduler, [](MetalPaintEventScheduler* found) { found->stop(); });
}

// A scheduler still running is stopped first: its thread would otherwise
// paint for a Java object that is gone. The Java reference goes with the
// scheduler, once its thread has ended.
JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_MetalDisplayLink_disposeDisplayLink(
        JNIEnv* env, jobject, jlong scheduler) {
    withScheduler(env, scheduler, [](MetalPaintEventScheduler* found) {
        found->stop();
        found->release();
    });
}

}  // extern "C"
