#pragma once

#include "base/core/Object.h"
#include "windowing-system/graphics/skia/EglGpuDevice.h"
#include "windowing-system/graphics/skia/SkiaGrContext.h"

namespace harlix::graphics {

// The GPU context of one thread: Skia's direct context on the thread's GPU
// device. One exists per thread that asked for one, until the thread ends.
class SkiaGrMtlContext final : public SkiaGrContext {
public:
    // The calling thread's context, made on its first call.
    static SkiaGrMtlContext& getInstance();

    ~SkiaGrMtlContext() override;

private:
    SkiaGrMtlContext();

    EglGpuDevice device;
};

}  // namespace harlix::graphics
