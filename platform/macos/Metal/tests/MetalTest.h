#pragma once

#include <Metal/Metal.h>
#include <QuartzCore/QuartzCore.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "standin/FoundationControl.h"
#include "standin/MetalControl.h"

namespace standin::metal::test {

using standin::foundation::liveObjectCount;

// Each test runs inside an autorelease pool and leaves the stand-in as it
// found it: no injected failure, no presented frame, and no object of the
// stand-in left alive.
class MetalTest : public ::testing::Test {
protected:
    void SetUp() override {
        mLiveBefore = liveObjectCount();
        mPool = new ns::NSAutoreleasePool();
    }

    void TearDown() override {
        delete mPool;
        clearInjectedFailures();
        clearPresentedFrames();
        EXPECT_EQ(liveObjectCount(), mLiveBefore) << "an object was leaked";
    }

    // A layer of the test's pool on the default device, whose reference the
    // pool holds too.
    ns::CAMetalLayer* makeLayer(double width, double height,
                                MTLPixelFormat format = MTLPixelFormatBGRA8Unorm) {
        ns::MTLDevice* device = MTLCreateSystemDefaultDevice();
        EXPECT_NE(device, nullptr);
        ns::CAMetalLayer* layer = ns::CAMetalLayer::layer();
        layer->setDevice(device);
        device->autorelease();
        layer->setPixelFormat(format);
        layer->setDrawableSize(CGSizeMake(width, height));
        return layer;
    }

private:
    std::size_t mLiveBefore = 0;
    ns::NSAutoreleasePool* mPool = nullptr;
};

// A colour as 8-bit channels.
struct Colour {
    std::uint8_t red, green, blue, alpha;

    // As PresentedFrame::pixel gives it.
    std::uint32_t argb() const {
        return std::uint32_t{alpha} << 24 | std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
    }
};

// A rectangle of GL's window coordinates: rows counted from the texture's
// first row.
struct GLRect {
    int x, y, width, height;
};

// Clears the rectangle of the texture to the colour in the GL context current
// on the calling thread, and waits until GL is done.
void clearTextureInCurrentContext(ns::MTLTexture* texture, GLRect rect, Colour colour);
// The same in the context of a new queue of the device, current on the
// calling thread while it clears.
void clearTexture(ns::MTLDevice* device, ns::MTLTexture* texture, GLRect rect, Colour colour);

}  // namespace standin::metal::test
