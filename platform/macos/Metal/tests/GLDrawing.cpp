#include <EGL/egl.h>
#include <GL/glcorearb.h>

#include "MetalTest.h"

namespace standin::metal::test {

namespace {

template <typename Function>
Function lookUp(const char* name) {
    auto function = reinterpret_cast<Function>(eglGetProcAddress(name));
    EXPECT_NE(function, nullptr) << name;
    return function;
}

}  // namespace

void clearTextureInCurrentContext(ns::MTLTexture* texture, GLRect rect, Colour colour) {
    auto genFramebuffers = lookUp<PFNGLGENFRAMEBUFFERSPROC>("glGenFramebuffers");
    auto bindFramebuffer = lookUp<PFNGLBINDFRAMEBUFFERPROC>("glBindFramebuffer");
    auto framebufferTexture2D = lookUp<PFNGLFRAMEBUFFERTEXTURE2DPROC>("glFramebufferTexture2D");
    auto checkFramebufferStatus = lookUp<PFNGLCHECKFRAMEBUFFERSTATUSPROC>("glCheckFramebufferStatus");
    auto enable = lookUp<PFNGLENABLEPROC>("glEnable");
    auto disable = lookUp<PFNGLDISABLEPROC>("glDisable");
    auto scissor = lookUp<PFNGLSCISSORPROC>("glScissor");
    auto clearColor = lookUp<PFNGLCLEARCOLORPROC>("glClearColor");
    auto clear = lookUp<PFNGLCLEARPROC>("glClear");
    auto deleteFramebuffers = lookUp<PFNGLDELETEFRAMEBUFFERSPROC>("glDeleteFramebuffers");
    auto finish = lookUp<PFNGLFINISHPROC>("glFinish");

    GLuint framebuffer = 0;
    genFramebuffers(1, &framebuffer);
    bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, texture->glTarget(), texture->glTextureName(),
                         0);
    EXPECT_EQ(checkFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    enable(GL_SCISSOR_TEST);
    scissor(rect.x, rect.y, rect.width, rect.height);
    clearColor(colour.red / 255.0f, colour.green / 255.0f, colour.blue / 255.0f, colour.alpha / 255.0f);
    clear(GL_COLOR_BUFFER_BIT);
    disable(GL_SCISSOR_TEST);
    bindFramebuffer(GL_FRAMEBUFFER, 0);
    deleteFramebuffers(1, &framebuffer);
    finish();
}

void clearTexture(ns::MTLDevice* device, ns::MTLTexture* texture, GLRect rect, Colour colour) {
    ns::MTLCommandQueue* queue = device->newCommandQueue();
    EXPECT_TRUE(queue->makeContextCurrent());
    clearTextureInCurrentContext(texture, rect, colour);
    eglMakeCurrent(device->eglDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    queue->release();
}

}  // namespace standin::metal::test
