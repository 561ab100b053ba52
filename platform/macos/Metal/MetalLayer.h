#pragma once

#include <QuartzCore/CAMetalLayer.h>

#include <mutex>

namespace standin::metal {

// Its properties may be set on one thread while another takes drawables (a
// view resized on the main thread, a display link's thread drawing).
class MetalLayer final : public ns::CAMetalLayer {
public:
    MetalLayer() = default;

    ns::MTLDevice* device() const override;
    void setDevice(ns::MTLDevice* device) override;
    MTLPixelFormat pixelFormat() const override;
    void setPixelFormat(MTLPixelFormat format) override;
    CGSize drawableSize() const override;
    void setDrawableSize(CGSize size) override;
    bool framebufferOnly() const override;
    void setFramebufferOnly(bool framebufferOnly) override;
    ns::CAMetalDrawable* nextDrawable() override;

private:
    ~MetalLayer() override;

    mutable std::mutex mLock;
    ns::MTLDevice* mDevice = nullptr;
    MTLPixelFormat mPixelFormat = MTLPixelFormatBGRA8Unorm;
    CGSize mDrawableSize{0, 0};
    bool mFramebufferOnly = true;
};

}  // namespace standin::metal
