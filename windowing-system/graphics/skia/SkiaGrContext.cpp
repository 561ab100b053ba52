#include "windowing-system/graphics/skia/SkiaGrContext.h"

#include <skia/core/SkSurfaceProps.h>
#include <skia/gpu/ganesh/SkImageGanesh.h>
#include <skia/gpu/ganesh/SkSurfaceGanesh.h>

#include "base/core/Debug.h"
#include "base/core/StringBuilder.h"
#include "windowing-system/graphics/skia/SkiaLog.h"

namespace harlix::graphics {

sk_sp<SkImage> SkiaGrContext::createImage(const SkPixmap& pixmap) {
    if (!directContext) {
        return nullptr;
    }
    const sk_sp<SkImage> image = SkImages::RasterFromPixmap(pixmap, nullptr, nullptr);
    if (!image) {
        return nullptr;
    }
    return SkImages::TextureFromImage(directContext.get(), image.get(), skgpu::Mipmapped::kYes,
                                      skgpu::Budgeted::kYes);
}

sk_sp<SkSurface> SkiaGrContext::createSurface(const SkImageInfo& info) {
    HX_ASSERT(threadId().isCurrentThread(), "");
    sk_sp<SkSurface> surface;
    if (directContext) {
        const SkSurfaceProps properties(0, kRGB_H_SkPixelGeometry);
        surface = SkSurfaces::RenderTarget(directContext.get(), skgpu::Budgeted::kNo, info, 1,
                                           kBottomLeft_GrSurfaceOrigin, &properties, false, false);
    }
    if (!surface) {
        logSkia(base::core::LOG_ERROR,
                base::core::StringBuilder("Couldn't create GPU offscreen with pixels ") + info.width() + "x" +
                        info.height() + ", skia color type: " + static_cast<int>(info.colorType()));
    }
    return surface;
}

void SkiaGrContext::submit() {
    if (directContext) {
        directContext->submit(GrSyncCpu::kNo);
    }
}

void SkiaGrContext::flush() {
    if (directContext) {
        directContext->flush(GrFlushInfo());
    }
}

void SkiaGrContext::flushAndSubmit() {
    if (directContext) {
        directContext->flush(GrFlushInfo());
        directContext->submit(GrSyncCpu::kNo);
    }
}

void SkiaGrContext::flushSurface(SkSurface* surface) {
    if (directContext) {
        directContext->flush(surface);
    }
}

void SkiaGrContext::flushAndSubmitSurface(SkSurface* surface) {
    if (directContext) {
        directContext->flushAndSubmit(surface, GrSyncCpu::kYes);
    }
}

void SkiaGrContext::flushImage(const sk_sp<const SkImage>& image) {
    if (directContext) {
        directContext->flush(image);
    }
}

void SkiaGrContext::flushAndSubmitImage(const sk_sp<const SkImage>& image) {
    if (directContext) {
        directContext->flushAndSubmit(image);
    }
}

}  // namespace harlix::graphics
