#include "windowing-system/graphics/skia/SkiaGrMtlContext.h"

#include <EGL/egl.h>

#include <skia/gpu/ganesh/gl/GrGLAssembleInterface.h>
#include <skia/gpu/ganesh/gl/GrGLDirectContext.h>

#include "windowing-system/graphics/skia/SkiaGrMtlWindowSurface.h"
#include "windowing-system/graphics/skia/SkiaLog.h"

namespace harlix::graphics {

namespace {

// On Linux Skia draws on the Metal device through the OpenGL context of the
// queue, which stays current on the thread.
sk_sp<GrDirectContext> makeDirectContext(ns::MTLCommandQueue& queue) {
    if (!queue.makeContextCurrent()) {
        return nullptr;
    }
    sk_sp<const GrGLInterface> interface = GrGLMakeAssembledInterface(nullptr, [](void*, const char name[]) {
        return reinterpret_cast<GrGLFuncPtr>(eglGetProcAddress(name));
    });
    return interface ? GrDirectContexts::MakeGL(std::move(interface)) : nullptr;
}

}  // namespace

// A thread's hold on its context, which retires the context as the thread ends.
class SkiaGrMtlContext::ThreadSlot {
public:
    ~ThreadSlot() {
        if (context) {
            context->retire();
        }
    }

    base::core::SmartPtr<SkiaGrMtlContext> context;
};

thread_local SkiaGrMtlContext::ThreadSlot SkiaGrMtlContext::threadSlot;

SkiaGrMtlContext& SkiaGrMtlContext::getInstance() {
    if (!threadSlot.context) {
        threadSlot.context = new SkiaGrMtlContext();
    }
    return *threadSlot.context;
}

SkiaGrMtlContext::SkiaGrMtlContext() : device(MTLCreateSystemDefaultDevice()) {
    if (device != nullptr) {
        queue = device->newCommandQueue();
        directContext = makeDirectContext(*queue);
    }
    if (!directContext) {
        logSkia(base::core::LOG_ERROR, "could not create a metal direct context");
    }
}

void SkiaGrMtlContext::retire() {
    // The GPU resources go while this thread still has the GL context; any
    // surface that outlives the context makes no further GPU calls.
    if (directContext) {
        directContext->releaseResourcesAndAbandonContext();
        directContext.reset();
    }
    if (queue != nullptr) {
        // Released here, the GL context goes with the queue.
        if (eglGetCurrentContext() == queue->eglContext()) {
            eglMakeCurrent(device->eglDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        }
        queue->release();
        queue = nullptr;
    }
    if (device != nullptr) {
        device->release();
        device = nullptr;
    }
}

NativeRenderCommandWindowSurface* SkiaGrMtlContext::createMetalWindowSurface(void* layer, int width,
                                                                             int height) {
    return new SkiaGrMtlWindowSurface(*this, static_cast<ns::CAMetalLayer*>(layer), width, height);
}

}  // namespace harlix::graphics
