#include "windowing-system/graphics/skia/SkiaGrMtlWindowSurface.h"

#include <skia/core/SkCanvas.h>
#include <skia/core/SkColorSpace.h>
#include <skia/core/SkPaint.h>
#include <skia/gpu/ganesh/GrBackendSurface.h>
#include <skia/gpu/ganesh/SkSurfaceGanesh.h>
#include <skia/gpu/ganesh/gl/GrGLBackendSurface.h>
#include <skia/gpu/ganesh/gl/GrGLTypes.h>

#include "base/core/Exceptions.h"
#include "windowing-system/graphics/skia/SkiaGrMtlContext.h"
#include "windowing-system/graphics/skia/SkiaLog.h"

namespace harlix::graphics {

namespace {

// Shows where the drawable is larger than the back buffer.
constexpr SkColor4f CLEAR_COLOR = {0.172f, 0.172f, 0.172f, 1.0f};

// The drawable's texture as a Skia surface. On Linux the texture is an OpenGL
// texture of the device, wrapped as such.
sk_sp<SkSurface> wrapDrawable(GrDirectContext* directContext, ns::CAMetalDrawable& target) {
    ns::MTLTexture* texture = target.texture();
    const GrGLTextureInfo info{texture->glTarget(), texture->glTextureName(), texture->glInternalFormat()};
    const GrBackendTexture backendTexture =
            GrBackendTextures::MakeGL(static_cast<int>(texture->width()), static_cast<int>(texture->height()),
                                      skgpu::Mipmapped::kNo, info);
    return SkSurfaces::WrapBackendTexture(directContext, backendTexture, kTopLeft_GrSurfaceOrigin, 1,
                                          kBGRA_8888_SkColorType, nullptr, nullptr);
}

}  // namespace

SkiaGrMtlWindowSurface::SkiaGrMtlWindowSurface(SkiaGrMtlContext& context, ns::CAMetalLayer* layer, int width,
                                               int height)
    : context(&context), layer(layer) {
    resizeWindowSurface(width, height);
}

SkiaGrMtlWindowSurface::~SkiaGrMtlWindowSurface() {
    backBuffer.reset();
}

NativeRenderCommandGraphicsOutput* SkiaGrMtlWindowSurface::createGraphicsOutput() {
    if (!backBuffer) {
        throw base::core::RuntimeException("The window surface has no back buffer to draw on");
    }
    return backBuffer->createGraphicsOutput();
}

sk_sp<SkSurface> SkiaGrMtlWindowSurface::getSkiaSurface() {
    return backBuffer ? backBuffer->getSkiaSurface() : nullptr;
}

void SkiaGrMtlWindowSurface::resizeWindowSurface(int newWidth, int newHeight) {
    if (newWidth == width && newHeight == height) {
        return;
    }
    width = newWidth;
    height = newHeight;
    if (backBuffer && backBuffer->getWidth() == width && backBuffer->getHeight() == height) {
        return;
    }
    base::core::UniquePtr<SkiaOffScreenImage> resized(
            new SkiaOffScreenImage(width, height, BITMAP_FORMAT_RGB24));
    if (backBuffer && backBuffer->peekSurface() != nullptr && resized->peekSurface() != nullptr) {
        backBuffer->peekSurface()->draw(resized->peekSurface()->getCanvas(), 0, 0, SkSamplingOptions(),
                                        nullptr);
    }
    // Outputs of the old back buffer are detached as it goes.
    backBuffer = std::move(resized);
}

void SkiaGrMtlWindowSurface::setDamagedAreas(const std::vector<Rectangle>& areas) {
    damaged = !areas.empty();
    useLayerDrawable = true;
}

void SkiaGrMtlWindowSurface::setDamagedAreasForMetalDrawable(const std::vector<Rectangle>& areas,
                                                             long long metalDrawable, double) {
    damaged = !areas.empty();
    drawable = reinterpret_cast<ns::CAMetalDrawable*>(metalDrawable);
    useLayerDrawable = false;
}

void SkiaGrMtlWindowSurface::endFrame() {
    // The layer's drawable and the command buffer are borrowed until here.
    ns::NSAutoreleasePool pool;
    if (damaged && drawable == nullptr && useLayerDrawable && layer != nullptr) {
        drawable = layer->nextDrawable();
    }
    if (damaged && drawable == nullptr) {
        logSkia(base::core::LOG_WARNING, "Couldn't present the window surface: no drawable");
    } else if (damaged && backBuffer && backBuffer->peekSurface() != nullptr) {
        present(*drawable);
    }
    drawable = nullptr;
    damaged = false;
    useLayerDrawable = true;
}

void SkiaGrMtlWindowSurface::present(ns::CAMetalDrawable& target) {
    GrDirectContext* directContext = context->getDirectContext();
    if (directContext == nullptr) {
        gpuContextGone.log();
        return;
    }
    sk_sp<SkSurface> wrapped = wrapDrawable(directContext, target);
    if (!wrapped) {
        drawableNotWrapped.log();
        return;
    }
    wrapped->getCanvas()->drawColor(CLEAR_COLOR, SkBlendMode::kSrc);
    SkPaint copy;
    copy.setBlendMode(SkBlendMode::kSrc);
    backBuffer->peekSurface()->draw(wrapped->getCanvas(), 0, 0, SkSamplingOptions(), &copy);
    directContext->flushAndSubmit(wrapped.get(), GrSyncCpu::kYes);
    ns::MTLCommandBuffer* commandBuffer = context->getQueue()->commandBuffer();
    commandBuffer->setLabel("Present");
    commandBuffer->presentDrawable(&target);
    commandBuffer->commit();
}

}  // namespace harlix::graphics
