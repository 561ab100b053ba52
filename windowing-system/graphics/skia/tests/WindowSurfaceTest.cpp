// Window surfaces on the Metal stand-in's layers: the back buffer, the damage
// lists and what is presented, through the Skia executor on the GPU.

#include <gtest/gtest.h>

#include <Metal/Metal.h>
#include <QuartzCore/QuartzCore.h>

#include <array>
#include <cstdint>
#include <string>

#include "graphics/RenderCommandWriter.h"
#include "graphics/skia/SkiaFixture.h"
#include "standin/MetalControl.h"
#include "windowing-system/graphics/skia/SkiaGpuContext.h"
#include "windowing-system/graphics/skia/SkiaRenderCommandExecutor.h"

namespace harlix::testing {
namespace {

using standin::metal::presentedFrames;

constexpr uint32_t RED = 0xFFFF0000;
// 0.172 of 255, rounded.
constexpr uint32_t DARK_GREY = 0xFF2C2C2C;
constexpr int32_t WINDOW = 1;
constexpr int32_t OUT = 2;
const RenderCommandWriter::Rectangle AREAS[1] = {{0, 0, 1, 1}};

class WindowSurfaceTest : public ::testing::Test {
protected:
    WindowSurfaceTest() {
        graphics::SkiaGpuContext::init(graphics::SKIA_BACKEND_METAL);
        layer = makeLayer(3, 2);
        standin::metal::clearPresentedFrames();
    }
    ~WindowSurfaceTest() override { standin::metal::clearPresentedFrames(); }

    ns::CAMetalLayer* makeLayer(double width, double height) {
        ns::MTLDevice* device = MTLCreateSystemDefaultDevice();
        ns::CAMetalLayer* made = ns::CAMetalLayer::layer();
        made->setDevice(device);
        device->autorelease();
        made->setDrawableSize(CGSizeMake(width, height));
        return made;
    }
    // A 2 x 1 window painted red.
    void makeRedWindow() {
        RenderCommandWriter writer;
        writer.createMetalWindowSurface(WINDOW, reinterpret_cast<int64_t>(layer), 2, 1)
                .createGraphicsOutput(WINDOW, OUT)
                .setGraphicsOutput(OUT)
                .setExactColor(RED)
                .paint();
        run(writer);
    }
    void run(const RenderCommandWriter& writer) {
        executor.executeCommands(nullptr, writer.data().data(), writer.data().size(), writer.commandCount());
    }
    void endFrame() {
        for (graphics::NativeRenderCommandWindowSurface* surface : executor.getWindowSurfaces()) {
            surface->endFrame();
        }
    }

    ns::NSAutoreleasePool pool;
    ns::CAMetalLayer* layer;
    graphics::SkiaRenderCommandExecutor executor;
};

TEST_F(WindowSurfaceTest, DamagedFramePresentsOnceIntoTheLayersDrawableOverDarkGrey) {
    makeRedWindow();
    RenderCommandWriter writer;
    writer.setDamagedAreas(WINDOW, 1, AREAS);
    run(writer);
    endFrame();
    endFrame();
    const auto frames = presentedFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].layer, layer);
    EXPECT_EQ(frames[0].label, "Present");
    EXPECT_EQ((std::array{frames[0].pixel(0, 0), frames[0].pixel(1, 0), frames[0].pixel(2, 0),
                          frames[0].pixel(0, 1)}),
              (std::array{RED, RED, DARK_GREY, DARK_GREY}));
}

TEST_F(WindowSurfaceTest, NoOrEmptyDamageListPresentsNothing) {
    makeRedWindow();
    endFrame();
    RenderCommandWriter writer;
    writer.setDamagedAreas(WINDOW, 0, {});
    run(writer);
    endFrame();
    EXPECT_TRUE(presentedFrames().empty());
}

TEST_F(WindowSurfaceTest, JavasDrawableIsUsedAndTheLayerNeverAsked) {
    makeRedWindow();
    ns::CAMetalLayer* other = makeLayer(2, 2);
    ns::CAMetalDrawable* drawable = other->nextDrawable();
    ASSERT_NE(drawable, nullptr);
    RenderCommandWriter writer;
    writer.setDamagedAreasForMetalDrawable(WINDOW, 1, AREAS, reinterpret_cast<int64_t>(drawable), 0);
    run(writer);
    // Whoever asks a layer for a drawable next gets none: the window's layer
    // if the frame asks it, else this test.
    standin::metal::failNextDrawables(1);
    endFrame();
    EXPECT_EQ(layer->nextDrawable(), nullptr) << "the window's layer was asked for a drawable";
    const auto frames = presentedFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].drawableID, drawable->drawableID());
    EXPECT_EQ(frames[0].pixel(0, 0), RED);
}

TEST_F(WindowSurfaceTest, DamageWithoutADrawableIsLoggedAndDropped) {
    makeRedWindow();
    // The layer gives none; Java gives none and the layer may not be asked.
    RenderCommandWriter fromLayer;
    fromLayer.setDamagedAreas(WINDOW, 1, AREAS);
    RenderCommandWriter fromJava;
    fromJava.setDamagedAreasForMetalDrawable(WINDOW, 1, AREAS, 0, 0);
    for (const RenderCommandWriter* writer : {&fromLayer, &fromJava}) {
        run(*writer);
        standin::metal::failNextDrawables(1);
        const std::string log = standardOutputOf([&] { endFrame(); });
        standin::metal::clearInjectedFailures();
        EXPECT_NE(log.find(" skia warning] Couldn't present the window surface: no drawable\n"),
                  std::string::npos)
                << log;
        endFrame();
    }
    EXPECT_TRUE(presentedFrames().empty());
}

TEST_F(WindowSurfaceTest, FramesForADrawableSkiaCannotWrapAreLoggedOnceAndDropped) {
    // Its texture holds sRGB pixels, which Skia does not draw as the
    // BGRA pixels the back buffer is copied as.
    layer->setPixelFormat(MTLPixelFormatBGRA8Unorm_sRGB);
    makeRedWindow();
    std::string log;
    for (int frame = 0; frame < 2; ++frame) {
        RenderCommandWriter writer;
        writer.setDamagedAreas(WINDOW, 1, AREAS);
        run(writer);
        log += standardOutputOf([&] { endFrame(); });
    }
    const std::string dropped =
            " skia error] Couldn't present the window surface: Skia cannot draw on its drawable\n";
    const size_t first = log.find(dropped);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(dropped, first + 1), std::string::npos) << "logged once: " << log;
    EXPECT_TRUE(presentedFrames().empty());
}

TEST_F(WindowSurfaceTest, ResizeKeepsTheOldPixelsAtTheTopLeft) {
    makeRedWindow();
    RenderCommandWriter writer;
    writer.resizeWindowSurface(WINDOW, 3, 2).setDamagedAreas(WINDOW, 1, AREAS);
    run(writer);
    endFrame();
    const auto frames = presentedFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].pixel(1, 0), RED);
    EXPECT_NE(frames[0].pixel(2, 0), RED) << "new back-buffer pixels";
    EXPECT_NE(frames[0].pixel(0, 1), RED);
}

}  // namespace
}  // namespace harlix::testing
