#pragma once

#include <Metal/Metal.h>

#include "base/core/Object.h"
#include "windowing-system/graphics/skia/SkiaGrContext.h"

namespace harlix::graphics {

// The GPU context of one thread: the system's default Metal device, one
// command queue on it and Skia's direct context over the device. One exists
// per thread that asked for one. When its thread ends it retires: its GPU
// resources, direct context, queue and device go, and it makes no further GPU
// calls; whoever still holds it keeps a context without them.
class SkiaGrMtlContext final : public SkiaGrContext {
public:
    // The calling thread's context, made on its first call.
    static SkiaGrMtlContext& getInstance();

    // Null when the system has no device, and once the context retired.
    ns::MTLDevice* getDevice() const { return device; }
    ns::MTLCommandQueue* getQueue() const { return queue; }

    NativeRenderCommandWindowSurface* createMetalWindowSurface(void* layer, int width, int height) override;

private:
    class ThreadSlot;
    static thread_local ThreadSlot threadSlot;

    SkiaGrMtlContext();
    // On its own thread, as the thread ends.
    void retire();

    ns::MTLDevice* device = nullptr;
    ns::MTLCommandQueue* queue = nullptr;
};

}  // namespace harlix::graphics
