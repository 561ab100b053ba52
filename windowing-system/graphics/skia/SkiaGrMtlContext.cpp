#include "windowing-system/graphics/skia/SkiaGrMtlContext.h"

#include <EGL/egl.h>

#include <skia/gpu/ganesh/gl/GrGLAssembleInterface.h>
#include <skia/gpu/ganesh/gl/GrGLDirectContext.h>

#include "windowing-system/graphics/skia/SkiaGrMtlWindowSurface.h"
#include "windowing-system/graphics/skia/SkiaLog.h"

namespace harlix::graphics {

namespace {

thread_local base::core::UniquePtr<SkiaGrMtlContext> threadContext;

// On Linux Skia draws on the Metal device through its OpenGL context.
sk_sp<GrDirectContext> makeDirectContext(ns::MTLDevice& device) {
    if (!device.makeContextCurrent()) {
        return nullptr;
    }
    sk_sp<const GrGLInterface> interface = GrGLMakeAssembledInterface(nullptr, [](void*, const char name[]) {
        return reinterpret_cast<GrGLFuncPtr>(eglGetProcAddress(name));
    });
    return interface ? GrDirectContexts::MakeGL(std::move(interface)) : nullptr;
}

}  // namespace

SkiaGrMtlContext& SkiaGrMtlContext::getInstance() {
    if (!threadContext) {
        threadContext.reset(new SkiaGrMtlContext());
    }
    return *threadContext;
}

SkiaGrMtlContext::SkiaGrMtlContext() : device(MTLCreateSystemDefaultDevice()) {
    if (device != nullptr) {
        queue = device->newCommandQueue();
        directContext = makeDirectContext(*device);
    }
    if (!directContext) {
        logSkia(base::core::LOG_ERROR, "could not create a metal direct context");
    }
}

SkiaGrMtlContext::~SkiaGrMtlContext() {
    // GPU objects are freed while the device's context is still there; any
    // surface that outlives the context makes no further GPU calls.
    if (directContext) {
        directContext->releaseResourcesAndAbandonContext();
        directContext.reset();
    }
    if (queue != nullptr) {
        queue->release();
    }
    if (device != nullptr) {
        // A context still current on this thread would outlive the device.
        eglMakeCurrent(device->eglDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        device->release();
    }
}

NativeRenderCommandWindowSurface* SkiaGrMtlContext::createMetalWindowSurface(void* layer, int width,
                                                                             int height) {
    return new SkiaGrMtlWindowSurface(*this, static_cast<ns::CAMetalLayer*>(layer), width, height);
}

}  // namespace harlix::graphics
