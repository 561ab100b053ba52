// What the Skia backend will do with the device: a Ganesh context on a
// command queue's GL context, drawing into a drawable's texture, presented as on the
// platform.

#include <EGL/egl.h>
#include <skia/core/SkCanvas.h>
#include <skia/core/SkColor.h>
#include <skia/core/SkColorSpace.h>
#include <skia/core/SkPaint.h>
#include <skia/core/SkRect.h>
#include <skia/core/SkSurface.h>
#include <skia/gpu/GpuTypes.h>
#include <skia/gpu/ganesh/GrBackendSurface.h>
#include <skia/gpu/ganesh/GrDirectContext.h>
#include <skia/gpu/ganesh/SkSurfaceGanesh.h>
#include <skia/gpu/ganesh/gl/GrGLAssembleInterface.h>
#include <skia/gpu/ganesh/gl/GrGLBackendSurface.h>
#include <skia/gpu/ganesh/gl/GrGLDirectContext.h>
#include <skia/gpu/ganesh/gl/GrGLTypes.h>

#include "MetalTest.h"

namespace standin::metal::test {

namespace {

class SkiaFitTest : public MetalTest {};

GrGLFuncPtr eglProc(void*, const char name[]) {
    return eglGetProcAddress(name);
}

// Clears the texture to grey and its top-left pixel to red, through Skia,
// and waits until the GPU is done.
void drawWithSkia(ns::MTLCommandQueue* queue, ns::MTLTexture* texture) {
    ASSERT_TRUE(queue->makeContextCurrent());
    sk_sp<GrDirectContext> context = GrDirectContexts::MakeGL(GrGLMakeAssembledInterface(nullptr, eglProc));
    ASSERT_NE(context, nullptr);

    const GrGLTextureInfo info{texture->glTarget(), texture->glTextureName(), texture->glInternalFormat()};
    const GrBackendTexture backendTexture =
            GrBackendTextures::MakeGL(static_cast<int>(texture->width()), static_cast<int>(texture->height()),
                                      skgpu::Mipmapped::kNo, info);
    sk_sp<SkSurface> surface =
            SkSurfaces::WrapBackendTexture(context.get(), backendTexture, kTopLeft_GrSurfaceOrigin, 1,
                                           kBGRA_8888_SkColorType, nullptr, nullptr);
    ASSERT_NE(surface, nullptr);
    surface->getCanvas()->clear(SkColorSetARGB(0xFF, 0x2C, 0x2C, 0x2C));
    SkPaint red;
    red.setColor(SK_ColorRED);
    surface->getCanvas()->drawRect(SkRect::MakeWH(1, 1), red);
    context->flushAndSubmit(surface.get(), GrSyncCpu::kYes);

    surface.reset();
    context.reset();
    eglMakeCurrent(queue->device()->eglDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

TEST_F(SkiaFitTest, ASkiaFrameInADrawableIsPresentedAsDrawn) {
    ns::CAMetalLayer* layer = makeLayer(3, 2);
    ns::CAMetalDrawable* drawable = layer->nextDrawable();
    ASSERT_NE(drawable, nullptr);

    ns::MTLCommandQueue* queue = layer->device()->newCommandQueue();
    drawWithSkia(queue, drawable->texture());
    ns::MTLCommandBuffer* buffer = queue->commandBuffer();
    buffer->setLabel("Present");
    buffer->presentDrawable(drawable);
    buffer->commit();
    queue->release();

    const std::vector<PresentedFrame> frames = presentedFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(frames[0].pixel(1, 0), 0xFF2C2C2Cu);
    EXPECT_EQ(frames[0].pixel(0, 1), 0xFF2C2C2Cu);
}

}  // namespace

}  // namespace standin::metal::test
