// The counted objects of the stand-in: references, autorelease pools and the
// default device's identity.

#include <thread>

#include "MetalTest.h"

namespace standin::metal::test {

namespace {

class ObjectLifetimeTest : public MetalTest {};

TEST_F(ObjectLifetimeTest, AnObjectLivesUntilItsLastReferenceGoes) {
    const std::size_t live = liveObjectCount();
    ns::MTLDevice* device = MTLCreateSystemDefaultDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->retainCount(), 1u);
    EXPECT_EQ(liveObjectCount(), live + 1);

    device->retain();
    EXPECT_EQ(device->retainCount(), 2u);
    device->release();
    EXPECT_EQ(liveObjectCount(), live + 1);

    device->release();
    EXPECT_EQ(liveObjectCount(), live);
}

TEST_F(ObjectLifetimeTest, APoolReleasesWhatWasAutoreleasedWhileItLived) {
    const std::size_t live = liveObjectCount();
    ns::MTLDevice* device = MTLCreateSystemDefaultDevice();
    ASSERT_NE(device, nullptr);
    {
        ns::NSAutoreleasePool outer;
        device->retain()->autorelease();
        {
            ns::NSAutoreleasePool inner;
            device->retain()->autorelease();
            EXPECT_EQ(device->retainCount(), 3u);
        }
        EXPECT_EQ(device->retainCount(), 2u);
    }
    EXPECT_EQ(device->retainCount(), 1u);
    device->release();
    EXPECT_EQ(liveObjectCount(), live);
}

TEST_F(ObjectLifetimeTest, AThreadWithoutAPoolReleasesItsAutoreleasedObjectsWhenItEnds) {
    ns::MTLDevice* device = MTLCreateSystemDefaultDevice();
    ASSERT_NE(device, nullptr);
    std::thread([device] { device->retain()->autorelease(); }).join();
    EXPECT_EQ(device->retainCount(), 1u);
    device->release();
}

TEST_F(ObjectLifetimeTest, TheDefaultDeviceIsOneWhileItIsHeld) {
    ns::MTLDevice* first = MTLCreateSystemDefaultDevice();
    ns::MTLDevice* second = MTLCreateSystemDefaultDevice();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->retainCount(), 2u);
    EXPECT_NE(first->eglDisplay(), EGL_NO_DISPLAY);
    second->release();
    first->release();
}

TEST_F(ObjectLifetimeTest, ADeviceMadeAgainAfterTheLastOneWentWorks) {
    const std::size_t live = liveObjectCount();
    const Colour colours[] = {{10, 20, 30, 255}, {40, 50, 60, 255}};
    for (const Colour& colour : colours) {
        {
            ns::NSAutoreleasePool pool;
            ns::CAMetalLayer* layer = makeLayer(2, 2);
            ns::CAMetalDrawable* drawable = layer->nextDrawable();
            ASSERT_NE(drawable, nullptr);
            clearTexture(layer->device(), drawable->texture(), {0, 0, 2, 2}, colour);
            drawable->present();
        }
        EXPECT_EQ(liveObjectCount(), live);
    }
    const std::vector<PresentedFrame> frames = presentedFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].pixel(1, 1), colours[0].argb());
    EXPECT_EQ(frames[1].pixel(1, 1), colours[1].argb());
}

TEST_F(ObjectLifetimeTest, WhatIsMadeOnADeviceKeepsItAlive) {
    const std::size_t live = liveObjectCount();
    ns::MTLDevice* device = MTLCreateSystemDefaultDevice();
    ASSERT_NE(device, nullptr);
    ns::MTLCommandQueue* queue = device->newCommandQueue();
    device->release();

    EXPECT_EQ(queue->device()->retainCount(), 1u);
    ns::MTLCommandBuffer* buffer = ns::retained(queue->commandBuffer());
    queue->release();
    EXPECT_EQ(buffer->commandQueue()->device(), device);

    buffer->release();
    // The autoreleased reference to the buffer is the test's pool's.
    EXPECT_EQ(liveObjectCount(), live + 3);
}

TEST_F(ObjectLifetimeTest, NoDeviceWhenATestSaysThereIsNone) {
    setNoDeviceAvailable(true);
    EXPECT_EQ(MTLCreateSystemDefaultDevice(), nullptr);
    setNoDeviceAvailable(false);
    ns::MTLDevice* device = MTLCreateSystemDefaultDevice();
    EXPECT_NE(device, nullptr);
    device->release();
}

}  // namespace

}  // namespace standin::metal::test
