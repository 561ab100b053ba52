#include "MetalLayer.h"

#include <cstdio>
#include <cstdlib>

#include "Drawable.h"
#include "FailureInjection.h"
#include "PresentedFrames.h"
#include "Texture.h"

namespace ns {

CAMetalLayer* CAMetalLayer::layer() {
    auto* layer = new standin::metal::MetalLayer();
    layer->autorelease();
    return layer;
}

}  // namespace ns

namespace standin::metal {

namespace {

// Whole pixels of one dimension; 0 when below one.
std::uint32_t wholePixels(CGFloat size) {
    return size >= 1 ? static_cast<std::uint32_t>(size) : 0;
}

}  // namespace

MetalLayer::~MetalLayer() {
    forgetLayer(this);
    if (mDevice != nullptr) {
        mDevice->release();
    }
}

ns::MTLDevice* MetalLayer::device() const {
    std::lock_guard<std::mutex> hold(mLock);
    return mDevice;
}

void MetalLayer::setDevice(ns::MTLDevice* device) {
    ns::retained(device);
    std::lock_guard<std::mutex> hold(mLock);
    if (mDevice != nullptr) {
        mDevice->release();
    }
    mDevice = device;
}

MTLPixelFormat MetalLayer::pixelFormat() const {
    std::lock_guard<std::mutex> hold(mLock);
    return mPixelFormat;
}

void MetalLayer::setPixelFormat(MTLPixelFormat format) {
    if (!isSupportedPixelFormat(format)) {
        std::fprintf(stderr, "Metal stand-in: CAMetalLayer cannot have the pixel format %llu\n",
                     static_cast<unsigned long long>(format));
        std::abort();
    }
    std::lock_guard<std::mutex> hold(mLock);
    mPixelFormat = format;
}

CGSize MetalLayer::drawableSize() const {
    std::lock_guard<std::mutex> hold(mLock);
    return mDrawableSize;
}

void MetalLayer::setDrawableSize(CGSize size) {
    std::lock_guard<std::mutex> hold(mLock);
    mDrawableSize = size;
}

bool MetalLayer::framebufferOnly() const {
    std::lock_guard<std::mutex> hold(mLock);
    return mFramebufferOnly;
}

void MetalLayer::setFramebufferOnly(bool framebufferOnly) {
    std::lock_guard<std::mutex> hold(mLock);
    mFramebufferOnly = framebufferOnly;
}

ns::CAMetalDrawable* MetalLayer::nextDrawable() {
    if (takeDrawableFailure()) {
        return nullptr;
    }
    std::unique_lock<std::mutex> hold(mLock);
    // Every device of the process is ours.
    auto* device = static_cast<GLDevice*>(mDevice);
    const std::uint32_t width = wholePixels(mDrawableSize.width);
    const std::uint32_t height = wholePixels(mDrawableSize.height);
    const MTLPixelFormat format = mPixelFormat;
    if (device == nullptr || width == 0 || height == 0) {
        return nullptr;
    }
    device->retain();
    hold.unlock();
    auto* drawable = new Drawable(this, new GLTexture(device, width, height, format));
    device->release();
    drawable->autorelease();
    return drawable;
}

}  // namespace standin::metal
