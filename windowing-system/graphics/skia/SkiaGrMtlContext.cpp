#include "windowing-system/graphics/skia/SkiaGrMtlContext.h"

#include <skia/gpu/ganesh/gl/GrGLDirectContext.h>

#include "windowing-system/graphics/skia/SkiaLog.h"

namespace harlix::graphics {

namespace {

thread_local base::core::UniquePtr<SkiaGrMtlContext> threadContext;

}  // namespace

SkiaGrMtlContext& SkiaGrMtlContext::getInstance() {
    if (!threadContext) {
        threadContext.reset(new SkiaGrMtlContext());
    }
    return *threadContext;
}

SkiaGrMtlContext::SkiaGrMtlContext() {
    if (sk_sp<const GrGLInterface> interface = device.makeInterface()) {
        directContext = GrDirectContexts::MakeGL(std::move(interface));
    }
    if (!directContext) {
        logSkia(base::core::LOG_ERROR, "could not create a metal direct context");
    }
}

SkiaGrMtlContext::~SkiaGrMtlContext() {
    // The device goes before the base's direct context would: its GPU objects
    // are freed while the OpenGL context is still current, and surfaces that
    // outlive it make no further OpenGL calls.
    if (directContext) {
        directContext->releaseResourcesAndAbandonContext();
        directContext.reset();
    }
}

}  // namespace harlix::graphics
