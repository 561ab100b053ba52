#pragma once

#include <Metal/MTLTexture.h>

#include <cstdint>
#include <vector>

#include "Device.h"

namespace standin::metal {

class GLTexture final : public ns::MTLTexture {
public:
    // Retains the device. The content is undefined until something draws.
    GLTexture(GLDevice* device, std::uint32_t width, std::uint32_t height, MTLPixelFormat format);

    ns::MTLDevice* device() const override { return mDevice; }
    std::uint64_t width() const override { return mWidth; }
    std::uint64_t height() const override { return mHeight; }
    MTLPixelFormat pixelFormat() const override { return mFormat; }
    std::uint32_t glTextureName() const override { return mName; }
    std::uint32_t glTarget() const override;
    std::uint32_t glInternalFormat() const override;

    // The content, 4 bytes a pixel in the order blue, green, red, alpha, first
    // row first, as the GL work that has finished in either context left it.
    std::vector<std::uint8_t> readBgra() const;

private:
    ~GLTexture() override;

    GLDevice* mDevice;
    std::uint32_t mWidth;
    std::uint32_t mHeight;
    MTLPixelFormat mFormat;
    GLuint mName = 0;
};

// Whether textures of the stand-in can have the format.
bool isSupportedPixelFormat(MTLPixelFormat format);

}  // namespace standin::metal
