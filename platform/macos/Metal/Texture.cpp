#include "Texture.h"

#include <cstdio>
#include <cstdlib>

namespace standin::metal {

bool isSupportedPixelFormat(MTLPixelFormat format) {
    switch (format) {
        case MTLPixelFormatRGBA8Unorm:
        case MTLPixelFormatRGBA8Unorm_sRGB:
        case MTLPixelFormatBGRA8Unorm:
        case MTLPixelFormatBGRA8Unorm_sRGB:
            return true;
        default:
            return false;
    }
}

namespace {

bool isSrgb(MTLPixelFormat format) {
    return format == MTLPixelFormatRGBA8Unorm_sRGB || format == MTLPixelFormatBGRA8Unorm_sRGB;
}

}  // namespace

GLTexture::GLTexture(GLDevice* device, std::uint32_t width, std::uint32_t height, MTLPixelFormat format)
    : mDevice(ns::retained(device)), mWidth(width), mHeight(height), mFormat(format) {
    mDevice->withOwnContext([this](const GLFunctions& gl) {
        gl.genTextures(1, &mName);
        gl.bindTexture(GL_TEXTURE_2D, mName);
        gl.texStorage2D(GL_TEXTURE_2D, 1, glInternalFormat(), static_cast<GLsizei>(mWidth),
                        static_cast<GLsizei>(mHeight));
        gl.bindTexture(GL_TEXTURE_2D, 0);
        // The other context of the share group sees the texture only once
        // its making has finished here.
        gl.finish();
    });
}

GLTexture::~GLTexture() {
    mDevice->withOwnContext([this](const GLFunctions& gl) { gl.deleteTextures(1, &mName); });
    mDevice->release();
}

std::uint32_t GLTexture::glTarget() const {
    return GL_TEXTURE_2D;
}

std::uint32_t GLTexture::glInternalFormat() const {
    return isSrgb(mFormat) ? GL_SRGB8_ALPHA8 : GL_RGBA8;
}

std::vector<std::uint8_t> GLTexture::readBgra() const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(mWidth) * mHeight * 4);
    mDevice->withOwnContext([this, &pixels](const GLFunctions& gl) {
        GLuint framebuffer = 0;
        gl.genFramebuffers(1, &framebuffer);
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        gl.framebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mName, 0);
        if (gl.checkFramebufferStatus(GL_READ_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            std::fprintf(stderr, "Metal stand-in: texture %u cannot be read\n", mName);
            std::abort();
        }
        gl.pixelStorei(GL_PACK_ALIGNMENT, 1);
        gl.readPixels(0, 0, static_cast<GLsizei>(mWidth), static_cast<GLsizei>(mHeight), GL_BGRA,
                      GL_UNSIGNED_BYTE, pixels.data());
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        gl.deleteFramebuffers(1, &framebuffer);
    });
    return pixels;
}

}  // namespace standin::metal
