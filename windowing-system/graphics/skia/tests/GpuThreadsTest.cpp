// The GPU contexts of two threads, as the application has them: the main
// thread asks for the Metal device first (the windowing system makes its
// layers on it), then Java's render thread makes the process's GPU context,
// draws a window of such a layer, presents it and ends.

#include <gtest/gtest.h>

#include <Metal/Metal.h>
#include <QuartzCore/QuartzCore.h>

#include <cstdint>
#include <string>
#include <thread>

#include "graphics/RenderCommandWriter.h"
#include "graphics/skia/SkiaFixture.h"
#include "standin/MetalControl.h"
#include "windowing-system/graphics/skia/SkiaGpuContext.h"
#include "windowing-system/graphics/skia/SkiaGrMtlContext.h"
#include "windowing-system/graphics/skia/SkiaRenderCommandExecutor.h"

namespace harlix::testing {
namespace {

using graphics::SkiaGrMtlContext;

constexpr uint32_t RED = 0xFFFF0000;
constexpr int32_t WINDOW = 1;
constexpr int32_t OUT = 2;
const RenderCommandWriter::Rectangle AREAS[1] = {{0, 0, 2, 1}};

class RenderThreadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ns::NSAutoreleasePool pool;
        // As getMetalDeviceAddress does it.
        mainContext = &SkiaGrMtlContext::getInstance();
        layer = ns::retained(ns::CAMetalLayer::layer());
        layer->setDevice(mainContext->getDevice());
        layer->setDrawableSize(CGSizeMake(2, 1));
        std::thread([] {
            graphics::SkiaGpuContext::init(graphics::SKIA_BACKEND_METAL);
            renderContext = static_cast<SkiaGrMtlContext*>(graphics::SkiaGpuContext::getCurrent());
            renderContextDraws = renderContext->getDirectContext() != nullptr;
            // Outlives the thread, with its window surface.
            executor = new graphics::SkiaRenderCommandExecutor();
            RenderCommandWriter writer;
            writer.createMetalWindowSurface(WINDOW, reinterpret_cast<int64_t>(layer), 2, 1)
                    .createGraphicsOutput(WINDOW, OUT)
                    .setGraphicsOutput(OUT)
                    .setExactColor(RED)
                    .paint()
                    .setDamagedAreas(WINDOW, 1, AREAS);
            executor->executeCommands(nullptr, writer.data().data(), writer.data().size(),
                                      writer.commandCount());
            for (graphics::NativeRenderCommandWindowSurface* surface : executor->getWindowSurfaces()) {
                surface->endFrame();
            }
        }).join();
    }

    static void TearDownTestSuite() {
        delete executor;
        layer->release();
        standin::metal::clearPresentedFrames();
    }

    static inline SkiaGrMtlContext* mainContext = nullptr;
    static inline SkiaGrMtlContext* renderContext = nullptr;
    static inline bool renderContextDraws = false;
    static inline ns::CAMetalLayer* layer = nullptr;
    static inline graphics::SkiaRenderCommandExecutor* executor = nullptr;
};

TEST_F(RenderThreadTest, EachThreadsContextDrawsOnTheGpu) {
    EXPECT_NE(renderContext, mainContext);
    EXPECT_NE(mainContext->getDirectContext(), nullptr);
    EXPECT_TRUE(renderContextDraws);
}

TEST_F(RenderThreadTest, TheRenderThreadPresentsIntoTheLayerOfTheMainThreadsDevice) {
    const auto frames = standin::metal::presentedFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].layer, layer);
    EXPECT_EQ(frames[0].pixel(0, 0), RED);
    EXPECT_EQ(frames[0].pixel(1, 0), RED);
}

TEST_F(RenderThreadTest, TheProcessContextOutlivesTheRenderThreadAndDrawsNoMore) {
    graphics::SkiaGpuContext* context = graphics::SkiaGpuContext::getCurrent();
    ASSERT_EQ(context, renderContext);
    // Its GPU went with the thread: nothing reaches the GPU through it.
    context->flushAndSubmit();
    EXPECT_EQ(renderContext->getDirectContext(), nullptr);
    EXPECT_EQ(renderContext->getQueue(), nullptr);
    EXPECT_EQ(renderContext->getDevice(), nullptr);
}

TEST_F(RenderThreadTest, FramesOnceTheRenderThreadEndedAreLoggedOnceAndDropped) {
    const size_t presentedBefore = standin::metal::presentedFrames().size();
    std::string log;
    for (int frame = 0; frame < 2; ++frame) {
        RenderCommandWriter writer;
        writer.setDamagedAreas(WINDOW, 1, AREAS);
        executor->executeCommands(nullptr, writer.data().data(), writer.data().size(), writer.commandCount());
        log += standardOutputOf([] {
            for (graphics::NativeRenderCommandWindowSurface* surface : executor->getWindowSurfaces()) {
                surface->endFrame();
            }
        });
    }
    const std::string dropped =
            " skia error] Couldn't present the window surface: its GPU context has gone\n";
    const size_t first = log.find(dropped);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(dropped, first + 1), std::string::npos) << "logged once: " << log;
    EXPECT_EQ(standin::metal::presentedFrames().size(), presentedBefore);
}

}  // namespace
}  // namespace harlix::testing
