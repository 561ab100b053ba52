#pragma once

#include <skia/gpu/ganesh/GrDirectContext.h>

#include "windowing-system/graphics/skia/SkiaGpuContext.h"

namespace harlix::graphics {

// A GPU context over a Skia direct context, which may be missing: then no GPU
// surface or image is made and callers fall back to memory.
class SkiaGrContext : public SkiaGpuContext {
public:
    sk_sp<SkImage> createImage(const SkPixmap& pixmap) override;
    sk_sp<SkSurface> createSurface(const SkImageInfo& info) override;
    void submit() override;
    void flush() override;
    void flushAndSubmit() override;
    void flushSurface(SkSurface* surface) override;
    // Waits for the GPU.
    void flushAndSubmitSurface(SkSurface* surface) override;
    void flushImage(const sk_sp<const SkImage>& image) override;
    void flushAndSubmitImage(const sk_sp<const SkImage>& image) override;

    GrDirectContext* getDirectContext() const { return directContext.get(); }

protected:
    sk_sp<GrDirectContext> directContext;
};

}  // namespace harlix::graphics
