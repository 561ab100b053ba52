// The CoreVideo display link of the Java CoreVideoDisplayLink: a context (a
// global reference to the Java object) and links whose thread calls render at
// each refresh. The context must outlive the links made with it.

#include <CoreVideo/CoreVideo.h>
#include <JavaNativeFoundation/JavaNativeFoundation.h>
#include <jni.h>

#include "JavaCallbacks.h"
#include "com_harlix_mac_windowing_system_CoreVideoDisplayLink.h"

namespace {

const JNFClassInfo CORE_VIDEO_DISPLAY_LINK("com/harlix/mac_windowing_system/CoreVideoDisplayLink");
const JNFMemberInfo RENDER(CORE_VIDEO_DISPLAY_LINK, "render", "()V");

// Stands for "all active displays" in createDisplayLink.
constexpr jint ALL_ACTIVE_DISPLAYS = -1;

CVDisplayLinkRef linkOf(jlong link) {
    return reinterpret_cast<CVDisplayLinkRef>(link);
}

// The link's thread may change across a stop and a start, so the environment
// is asked for at each refresh: cheap once the thread is attached, which lasts
// until it ends.
CVReturn renderOnLinkThread(jobject context) {
    JNFThreadContext threadContext = JNFThreadDetachOnThreadDeath;
    if (JNIEnv* env = JNFObtainEnv(&threadContext); env != nullptr) {
        JavaCallbacks::callVoid(env, context, RENDER);
    }
    return kCVReturnSuccess;
}

}  // namespace

extern "C" {

JNIEXPORT jlong JNICALL Java_com_harlix_mac_1windowing_1system_CoreVideoDisplayLink_createDisplayLinkContext(
        JNIEnv* env, jobject self) {
    return reinterpret_cast<jlong>(JNFNewGlobalRef(env, self));
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CoreVideoDisplayLink_destroyDisplayLinkContext(
        JNIEnv* env, jobject, jlong context) {
    JNFDeleteGlobalRef(env, reinterpret_cast<jobject>(context));
}

JNIEXPORT jlong JNICALL Java_com_harlix_mac_1windowing_1system_CoreVideoDisplayLink_createDisplayLink(
        JNIEnv*, jobject, jlong context, jint displayId) {
    CVDisplayLinkRef link = nullptr;
    const CVReturn created =
            displayId == ALL_ACTIVE_DISPLAYS
                    ? CVDisplayLinkCreateWithActiveCGDisplays(&link)
                    : CVDisplayLinkCreateWithCGDisplay(static_cast<CGDirectDisplayID>(displayId), &link);
    if (created != kCVReturnSuccess) {
        return 0;
    }
    auto* javaLink = reinterpret_cast<jobject>(context);
    const CVReturn handlerSet = CVDisplayLinkSetOutputHandler(
            link, [javaLink](CVDisplayLinkRef, const CVTimeStamp*, const CVTimeStamp*, CVOptionFlags,
                             CVOptionFlags*) { return renderOnLinkThread(javaLink); });
    if (handlerSet != kCVReturnSuccess) {
        CVDisplayLinkRelease(link);
        return 0;
    }
    return reinterpret_cast<jlong>(link);
}

// A running link is stopped first, and its thread has ended when this
// returns: no render comes once Java goes on to destroy the context.
JNIEXPORT void JNICALL
Java_com_harlix_mac_1windowing_1system_CoreVideoDisplayLink_destroyDisplayLink(JNIEnv*, jobject, jlong link) {
    if (CVDisplayLinkIsRunning(linkOf(link))) {
        CVDisplayLinkStop(linkOf(link));
    }
    CVDisplayLinkRelease(linkOf(link));
}

JNIEXPORT jint JNICALL Java_com_harlix_mac_1windowing_1system_CoreVideoDisplayLink_start(JNIEnv*, jobject,
                                                                                         jlong link) {
    return CVDisplayLinkStart(linkOf(link));
}

JNIEXPORT jint JNICALL Java_com_harlix_mac_1windowing_1system_CoreVideoDisplayLink_stop(JNIEnv*, jobject,
                                                                                        jlong link) {
    return CVDisplayLinkStop(linkOf(link));
}

}  // extern "C"
