#include "windowing-system/graphics/skia/SkiaGpuContext.h"

#include <atomic>
#include <mutex>

#include "base/core/Debug.h"
#include "base/core/StringBuilder.h"
#include "windowing-system/graphics/skia/SkiaGrMtlContext.h"
#include "windowing-system/graphics/skia/SkiaLog.h"

namespace harlix::graphics {

namespace {

std::atomic<int32_t> SKIA_BACKEND_TYPE{0};
SkiaGpuContext* SKIA_GPU_CONTEXT = nullptr;
std::once_flag HAS_INITIALIZED_SKIA_GPU_CONTEXT;

SkiaGpuContext* makeGpuContext(SkiaBackendType type) {
    return type == SKIA_BACKEND_METAL ? &SkiaGrMtlContext::getInstance() : nullptr;
}

}  // namespace

sk_sp<SkSurface> SkiaGpuContext::createSurfaceWithContent(const SkImageInfo& info, const void* pixels,
                                                          uint32_t rowBytes) {
    HX_ASSERT(_threadId.isCurrentThread(), "");
    sk_sp<SkSurface> surface = createSurface(info);
    if (surface) {
        surface->writePixels(SkPixmap(info, pixels, rowBytes), 0, 0);
    }
    return surface;
}

void SkiaGpuContext::init(SkiaBackendType type) {
    SKIA_BACKEND_TYPE = type;
    logSkia(base::core::LOG_INFO, base::core::StringBuilder("selected rendering backend: ") + int{type});
}

SkiaGpuContext* SkiaGpuContext::getCurrent() {
    // Two threads asking first must not make two contexts.
    std::call_once(HAS_INITIALIZED_SKIA_GPU_CONTEXT, [] {
        const auto type = static_cast<SkiaBackendType>(SKIA_BACKEND_TYPE.load());
        logSkia(base::core::LOG_INFO, base::core::StringBuilder("about to create GPU context: ") + int{type});
        SKIA_GPU_CONTEXT = makeGpuContext(type);
        if (SKIA_GPU_CONTEXT != nullptr) {
            // A reference of the process's, never given back: the context
            // outlives the thread that made it.
            SKIA_GPU_CONTEXT->incrementRefCount();
        }
        logSkia(base::core::LOG_INFO, "GPU context created");
    });
    return SKIA_GPU_CONTEXT;
}

}  // namespace harlix::graphics
