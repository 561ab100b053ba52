// Presenting drawables: what the recorded frames hold, and in which order.

#include <barrier>
#include <thread>

#include "MetalTest.h"

namespace standin::metal::test {

namespace {

constexpr Colour BACKGROUND{0x12, 0x34, 0x56, 0xFF};
constexpr Colour FIRST_ROW{0xC0, 0x80, 0x40, 0x7F};

class PresentTest : public MetalTest {
protected:
    // A drawable of a w x h layer cleared to BACKGROUND, with its first row
    // in FIRST_ROW.
    ns::CAMetalDrawable* paintedDrawable(ns::CAMetalLayer* layer) {
        ns::CAMetalDrawable* drawable = layer->nextDrawable();
        EXPECT_NE(drawable, nullptr);
        const int width = static_cast<int>(drawable->texture()->width());
        const int height = static_cast<int>(drawable->texture()->height());
        clearTexture(layer->device(), drawable->texture(), {0, 0, width, height}, BACKGROUND);
        clearTexture(layer->device(), drawable->texture(), {0, 0, width, 1}, FIRST_ROW);
        return drawable;
    }

    // Presents the drawables in one command buffer of a new queue.
    void presentInCommandBuffer(std::initializer_list<ns::CAMetalDrawable*> drawables, const char* label) {
        ns::MTLCommandQueue* queue = (*drawables.begin())->layer()->device()->newCommandQueue();
        ns::MTLCommandBuffer* buffer = queue->commandBuffer();
        buffer->setLabel(label);
        for (ns::CAMetalDrawable* drawable : drawables) {
            buffer->presentDrawable(drawable);
        }
        buffer->commit();
        EXPECT_EQ(buffer->status(), ns::MTLCommandBufferStatusCompleted);
        queue->release();
    }
};

class PresentFormatTest : public PresentTest, public ::testing::WithParamInterface<MTLPixelFormat> {};

TEST_P(PresentFormatTest, AFrameHoldsTheTexturesPixelsInBgraOrderTopRowFirst) {
    ns::CAMetalLayer* layer = makeLayer(3, 2, GetParam());
    ns::CAMetalDrawable* drawable = paintedDrawable(layer);

    presentInCommandBuffer({drawable}, "Present");

    const std::vector<PresentedFrame> frames = presentedFrames();
    ASSERT_EQ(frames.size(), 1u);
    const PresentedFrame& frame = frames[0];
    EXPECT_EQ(frame.layer, layer);
    EXPECT_EQ(frame.drawableID, drawable->drawableID());
    EXPECT_EQ(frame.label, "Present");
    EXPECT_EQ(frame.width, 3u);
    EXPECT_EQ(frame.height, 2u);
    const std::vector<std::uint8_t> expected = {
            0x40, 0x80, 0xC0, 0x7F, 0x40, 0x80, 0xC0, 0x7F, 0x40, 0x80, 0xC0, 0x7F,
            0x56, 0x34, 0x12, 0xFF, 0x56, 0x34, 0x12, 0xFF, 0x56, 0x34, 0x12, 0xFF,
    };
    EXPECT_EQ(frame.bgra, expected);
    EXPECT_EQ(frame.pixel(2, 0), FIRST_ROW.argb());
    EXPECT_EQ(frame.pixel(1, 1), BACKGROUND.argb());
}

INSTANTIATE_TEST_SUITE_P(Formats, PresentFormatTest,
                         ::testing::Values(MTLPixelFormatBGRA8Unorm, MTLPixelFormatRGBA8Unorm,
                                           MTLPixelFormatBGRA8Unorm_sRGB));

TEST_F(PresentTest, FramesComeInTheOrderTheyWerePresented) {
    ns::CAMetalLayer* layer = makeLayer(2, 2);
    ns::CAMetalDrawable* first = paintedDrawable(layer);
    ns::CAMetalDrawable* second = paintedDrawable(layer);
    ns::CAMetalDrawable* third = paintedDrawable(layer);

    presentInCommandBuffer({second, first}, "one");
    third->present();

    const std::vector<PresentedFrame> frames = presentedFrames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].drawableID, second->drawableID());
    EXPECT_EQ(frames[0].label, "one");
    EXPECT_EQ(frames[1].drawableID, first->drawableID());
    EXPECT_EQ(frames[1].label, "one");
    EXPECT_EQ(frames[2].drawableID, third->drawableID());
    EXPECT_EQ(frames[2].label, "");
}

TEST_F(PresentTest, ADrawableIsPresentedOnce) {
    ns::CAMetalDrawable* drawable = paintedDrawable(makeLayer(2, 2));
    drawable->present();
    presentInCommandBuffer({drawable}, "again");
    drawable->present();
    EXPECT_EQ(presentedFrames().size(), 1u);
}

TEST_F(PresentTest, NothingIsPresentedBeforeTheCommit) {
    ns::CAMetalDrawable* drawable = paintedDrawable(makeLayer(2, 2));
    ns::MTLCommandQueue* queue = drawable->layer()->device()->newCommandQueue();
    ns::MTLCommandBuffer* buffer = queue->commandBuffer();
    EXPECT_EQ(buffer->label(), "");
    buffer->presentDrawable(drawable);
    EXPECT_EQ(buffer->status(), ns::MTLCommandBufferStatusNotEnqueued);
    EXPECT_EQ(drawable->retainCount(), 2u) << "the test pool's and the buffer's";
    EXPECT_TRUE(presentedFrames().empty());

    buffer->commit();
    EXPECT_EQ(presentedFrames().size(), 1u);
    EXPECT_EQ(drawable->retainCount(), 1u);
    queue->release();
}

// Another layer may later take the gone layer's memory: the frame must not
// name it.
TEST_F(PresentTest, AFrameNamesNoLayerOnceItsLayerIsGone) {
    {
        ns::NSAutoreleasePool pool;
        paintedDrawable(makeLayer(2, 2))->present();
    }
    const std::vector<PresentedFrame> frames = presentedFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].layer, nullptr);
}

// A GL library draws on its own thread; the presenting may happen elsewhere.
TEST_F(PresentTest, DrawingOnOneThreadIsSeenByAPresentOnAnother) {
    ns::CAMetalLayer* layer = makeLayer(2, 2);
    ns::CAMetalDrawable* drawable = layer->nextDrawable();
    std::thread([&] { clearTexture(layer->device(), drawable->texture(), {0, 0, 2, 2}, FIRST_ROW); }).join();

    std::thread([&] { presentInCommandBuffer({drawable}, "elsewhere"); }).join();

    const std::vector<PresentedFrame> frames = presentedFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].pixel(1, 1), FIRST_ROW.argb());
}

// Each thread that draws has a queue, and each queue a GL context of its own
// in the device's share group: two threads hold their contexts at once and
// draw into one drawable, which a third thread presents.
TEST_F(PresentTest, TwoThreadsDrawAtOnceEachInItsQueuesContext) {
    ns::CAMetalLayer* layer = makeLayer(2, 1);
    ns::CAMetalDrawable* drawable = layer->nextDrawable();
    ASSERT_NE(drawable, nullptr);
    std::barrier bothCurrent(2);
    bool current[2] = {false, false};
    auto drawHalf = [&](int half, Colour colour) {
        ns::MTLCommandQueue* queue = layer->device()->newCommandQueue();
        current[half] = queue->makeContextCurrent();
        bothCurrent.arrive_and_wait();
        if (current[half]) {
            clearTextureInCurrentContext(drawable->texture(), {half, 0, 1, 1}, colour);
        }
        eglMakeCurrent(layer->device()->eglDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        queue->release();
    };
    std::thread left(drawHalf, 0, BACKGROUND);
    std::thread right(drawHalf, 1, FIRST_ROW);
    left.join();
    right.join();
    EXPECT_TRUE(current[0]);
    EXPECT_TRUE(current[1]);

    std::thread([&] { presentInCommandBuffer({drawable}, "elsewhere"); }).join();

    const std::vector<PresentedFrame> frames = presentedFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].pixel(0, 0), BACKGROUND.argb());
    EXPECT_EQ(frames[0].pixel(1, 0), FIRST_ROW.argb());
}

}  // namespace

}  // namespace standin::metal::test
