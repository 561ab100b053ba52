// The natives of com.harlix.standin.StandInWindow: the Metal layer of a window
// for programs that run without a window system, and the frames presented into
// it, written as PNG files.

#include <Metal/Metal.h>
#include <QuartzCore/QuartzCore.h>
#include <jni.h>

#include <string>

#include "com_harlix_standin_StandInWindow.h"
#include "standin/MetalControl.h"

namespace {

ns::CAMetalLayer* layerAt(jlong address) {
    return reinterpret_cast<ns::CAMetalLayer*>(address);
}

}  // namespace

JNIEXPORT jlong JNICALL Java_com_harlix_standin_StandInWindow_createLayer(JNIEnv*, jclass, jint width,
                                                                          jint height) {
    ns::NSAutoreleasePool pool;
    ns::MTLDevice* device = MTLCreateSystemDefaultDevice();
    if (device == nullptr) {
        return 0;
    }
    ns::CAMetalLayer* layer = ns::retained(ns::CAMetalLayer::layer());
    layer->setDevice(device);
    device->release();
    layer->setDrawableSize(CGSizeMake(width, height));
    return reinterpret_cast<jlong>(layer);
}

JNIEXPORT void JNICALL Java_com_harlix_standin_StandInWindow_releaseLayer(JNIEnv*, jclass, jlong layer) {
    if (layer != 0) {
        layerAt(layer)->release();
    }
}

JNIEXPORT jboolean JNICALL Java_com_harlix_standin_StandInWindow_writePresentedFrame(JNIEnv* env, jclass,
                                                                                     jlong layer,
                                                                                     jbyteArray utf8Path) {
    const auto frames = standin::metal::presentedFrames();
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
        if (frame->layer == layerAt(layer)) {
            std::string path(static_cast<size_t>(env->GetArrayLength(utf8Path)), '\0');
            env->GetByteArrayRegion(utf8Path, 0, static_cast<jsize>(path.size()),
                                    reinterpret_cast<jbyte*>(path.data()));
            return standin::metal::writePng(*frame, path) ? JNI_TRUE : JNI_FALSE;
        }
    }
    return JNI_FALSE;
}
