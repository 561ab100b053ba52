#pragma once

#include <Foundation/NSObject.h>
#include <Metal/MTLPixelFormat.h>

#include <cstdint>

namespace ns {

class MTLDevice;

// A two-dimensional image on the device. On Linux it is a GL texture in the
// device's share group; its first row is the top row of the image, as on the
// platform, so a render target made of it has its origin at the top left.
class NS_STANDIN_EXPORT MTLTexture : public NSObject {
public:
    virtual MTLDevice* device() const = 0;
    virtual std::uint64_t width() const = 0;
    virtual std::uint64_t height() const = 0;
    virtual MTLPixelFormat pixelFormat() const = 0;

    // Linux only: the GL texture behind it, for wrapping it in another GL
    // library (name, target such as GL_TEXTURE_2D, sized internal format such
    // as GL_RGBA8). BGRA and RGBA formats alike are GL_RGBA8 textures: GL
    // keeps no byte order, only the CPU's copies in and out have one.
    virtual std::uint32_t glTextureName() const = 0;
    virtual std::uint32_t glTarget() const = 0;
    virtual std::uint32_t glInternalFormat() const = 0;
};

}  // namespace ns
