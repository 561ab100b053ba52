#pragma once

#include <CoreGraphics/CGGeometry.h>
#include <Metal/MTLDevice.h>
#include <Metal/MTLDrawable.h>
#include <Metal/MTLPixelFormat.h>
#include <Metal/MTLTexture.h>
#include <QuartzCore/CALayer.h>

#include <cstdint>

namespace ns {

class CAMetalLayer;

// One image of a layer: a texture of the layer's size and pixel format at the
// time it was handed out. Presenting it records the frame (standin/MetalControl.h).
class NS_STANDIN_EXPORT CAMetalDrawable : public MTLDrawable {
public:
    virtual MTLTexture* texture() const = 0;
    virtual CAMetalLayer* layer() const = 0;
    // Unique among the drawables of the process.
    virtual std::uint64_t drawableID() const = 0;
};

// A layer whose content is shown by presenting its drawables.
class NS_STANDIN_EXPORT CAMetalLayer : public CALayer {
public:
    // A new layer, borrowed: autoreleased, as on the platform. It has no
    // device, the pixel format MTLPixelFormatBGRA8Unorm, the drawable size
    // 0 x 0 and framebufferOnly set.
    static CAMetalLayer* layer();

    // The layer retains its device.
    virtual MTLDevice* device() const = 0;
    virtual void setDevice(MTLDevice* device) = 0;
    virtual MTLPixelFormat pixelFormat() const = 0;
    // A format other than the four 8-bit RGBA and BGRA ones ends the process,
    // as the platform's check does.
    virtual void setPixelFormat(MTLPixelFormat format) = 0;
    // In pixels; each dimension is rounded down to a whole number for the
    // drawables.
    virtual CGSize drawableSize() const = 0;
    virtual void setDrawableSize(CGSize size) = 0;
    virtual bool framebufferOnly() const = 0;
    virtual void setFramebufferOnly(bool framebufferOnly) = 0;

    // A new drawable, borrowed: autoreleased, as on the platform. Null when
    // the layer has no device, a drawable size below 1 x 1, or a test asked for
    // none. The stand-in never waits for a drawable to come free.
    virtual CAMetalDrawable* nextDrawable() = 0;
};

}  // namespace ns
