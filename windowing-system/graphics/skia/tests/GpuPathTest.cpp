// The Skia backend on the GPU (OpenGL on Mesa's software renderer), checked
// against the same drawing in memory.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <skia/codec/SkCodec.h>
#include <skia/codec/SkPngDecoder.h>
#include <skia/core/SkCanvas.h>
#include <skia/core/SkData.h>

#include "base/core/Debug.h"
#include "graphics/RenderCommandWriter.h"
#include "graphics/skia/SkiaFixture.h"
#include "windowing-system/graphics/skia/SkiaGpuContext.h"
#include "windowing-system/graphics/skia/SkiaGraphicsOutput.h"
#include "windowing-system/graphics/skia/SkiaOffScreenImage.h"
#include "windowing-system/graphics/skia/SkiaRenderCommandExecutor.h"

namespace harlix::testing {
namespace {

using graphics::SkiaOffScreenImage;

constexpr int WIDTH = 4;
constexpr int HEIGHT = 3;
constexpr uint32_t RED = 0xFFFF0000;

class GpuPathTest : public ::testing::Test {
protected:
    GpuPathTest() { graphics::SkiaGpuContext::init(graphics::SKIA_BACKEND_METAL); }

    static std::vector<uint32_t> pixelsOf(SkiaOffScreenImage& image) {
        std::vector<uint32_t> pixels(WIDTH * HEIGHT);
        const SkImageInfo info =
                SkImageInfo::Make(WIDTH, HEIGHT, kBGRA_8888_SkColorType, kPremul_SkAlphaType);
        EXPECT_TRUE(image.peekSurface()->readPixels(info, pixels.data(), WIDTH * 4, 0, 0));
        return pixels;
    }
    static std::vector<uint32_t> numberedPixels() {
        std::vector<uint32_t> pixels(WIDTH * HEIGHT);
        for (size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x10);
        }
        return pixels;
    }
    static void fill(SkiaOffScreenImage& image, const std::vector<uint32_t>& pixels) {
        const SkImageInfo info =
                SkImageInfo::Make(WIDTH, HEIGHT, kBGRA_8888_SkColorType, kPremul_SkAlphaType);
        image.peekSurface()->writePixels(SkPixmap(info, pixels.data(), WIDTH * 4), 0, 0);
    }
};

TEST_F(GpuPathTest, ProcessContextIsOnTheGpu) {
    ASSERT_NE(graphics::SkiaGpuContext::getCurrent(), nullptr);
    SkiaOffScreenImage image(WIDTH, HEIGHT, graphics::BITMAP_FORMAT_ARGB32);
    ASSERT_NE(image.peekSurface(), nullptr);
    EXPECT_EQ(image.getPixelDataAddress(), nullptr) << "GPU pixels have no address";
}

TEST_F(GpuPathTest, RectangleThroughTheExecutorHasExactPixels) {
    graphics::SkiaRenderCommandExecutor executor;
    RenderCommandWriter writer;
    writer.createOffScreenImage(1, WIDTH, HEIGHT, 0).createGraphicsOutput(1, 2).setGraphicsOutput(2);
    writer.setAntiAliasMode(1).setExactColor(RED).rectangle(1, 1, 2, 1).fill();
    executor.executeCommands(nullptr, writer.data().data(), writer.data().size(), writer.commandCount());
    // The image is the executor's; it is read through the output's provider.
    auto* output = static_cast<graphics::SkiaGraphicsOutput*>(executor.getCurrentOutput());
    auto* drawn = static_cast<SkiaOffScreenImage*>(output->getProvider());
    std::vector<uint32_t> expected(WIDTH * HEIGHT, 0);
    expected[1 * WIDTH + 1] = expected[1 * WIDTH + 2] = RED;
    EXPECT_EQ(pixelsOf(*drawn), expected);
}

TEST_F(GpuPathTest, ShiftGivesTheSamePixelsOnTheGpuAsInMemory) {
    for (auto [dx, dy] : {std::pair{-1, 0}, std::pair{0, 1}, std::pair{2, -1}}) {
        SkiaOffScreenImage onGpu(WIDTH, HEIGHT, graphics::BITMAP_FORMAT_ARGB32);
        std::vector<uint32_t> memory = numberedPixels();
        SkiaOffScreenImage inMemory(memory.data(), WIDTH, HEIGHT, WIDTH * 4, graphics::BITMAP_FORMAT_ARGB32,
                                    false, false);
        fill(onGpu, numberedPixels());
        onGpu.shiftArea(dx, dy, WIDTH, HEIGHT);
        inMemory.shiftArea(dx, dy, WIDTH, HEIGHT);
        EXPECT_EQ(pixelsOf(onGpu), memory) << dx << "," << dy;
        EXPECT_NE(memory, numberedPixels()) << "the shift moved something";
    }
}

TEST_F(GpuPathTest, ImageWithPixelsIsATextureHoldingThem) {
    std::vector<uint32_t> pixels = numberedPixels();
    SkiaOffScreenImage texture(pixels.data(), WIDTH, HEIGHT, WIDTH * 4, graphics::BITMAP_FORMAT_ARGB32, false,
                               true);
    ASSERT_NE(texture.getImage(), nullptr);
    EXPECT_TRUE(texture.getImage()->isTextureBacked());
    SkiaOffScreenImage target(WIDTH, HEIGHT, graphics::BITMAP_FORMAT_ARGB32);
    target.peekSurface()->getCanvas()->drawImage(texture.getImage(), 0, 0);
    EXPECT_EQ(pixelsOf(target), pixels);
}

TEST_F(GpuPathTest, ImagesTooWideForTheGpuAreLoggedAndMadeInMemory) {
    // Wider than any texture the GPU makes; 128 KB in memory.
    constexpr int TOO_WIDE = 1 << 17;
    std::vector<uint32_t> pixels(TOO_WIDE, 0xFF000000u);
    std::unique_ptr<SkiaOffScreenImage> surface;
    const std::string surfaceLog = standardOutputOf([&] {
        surface = std::make_unique<SkiaOffScreenImage>(TOO_WIDE, 1, graphics::BITMAP_FORMAT_RGB24);
    });
    EXPECT_NE(surfaceLog.find(" skia error] Couldn't create GPU offsrceen 131072x1 1\n"), std::string::npos)
            << surfaceLog;
    EXPECT_NE(surface->getPixelDataAddress(), nullptr) << "a surface in memory";
    std::unique_ptr<SkiaOffScreenImage> image;
    const std::string imageLog = standardOutputOf([&] {
        image = std::make_unique<SkiaOffScreenImage>(pixels.data(), TOO_WIDE, 1, TOO_WIDE * 4,
                                                     graphics::BITMAP_FORMAT_ARGB32, false, true);
    });
    EXPECT_NE(imageLog.find(" skia error] Couldn't create GPU offsrceen with pixels 131072x1 0\n"),
              std::string::npos)
            << imageLog;
    ASSERT_NE(image->getImage(), nullptr);
    EXPECT_FALSE(image->getImage()->isTextureBacked());
}

TEST_F(GpuPathTest, PngOfAGpuImageHoldsItsPixels) {
    SkiaOffScreenImage onGpu(WIDTH, HEIGHT, graphics::BITMAP_FORMAT_ARGB32);
    fill(onGpu, numberedPixels());
    char directory[] = "/tmp/skia-gpu-png-XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    const std::string path = std::string(directory) + "/gpu.png";
    onGpu.saveToPng(base::core::String(path.c_str()));
    SkCodec::Result result;
    const std::unique_ptr<SkCodec> codec =
            SkPngDecoder::Decode(SkData::MakeFromFileName(path.c_str()), &result);
    ASSERT_NE(codec, nullptr) << result;
    std::vector<uint32_t> read(WIDTH * HEIGHT);
    const SkImageInfo info = SkImageInfo::Make(WIDTH, HEIGHT, kBGRA_8888_SkColorType, kPremul_SkAlphaType);
    ASSERT_EQ(codec->getPixels(info, read.data(), WIDTH * 4), SkCodec::kSuccess);
    EXPECT_EQ(read, numberedPixels());
    std::remove(path.c_str());
    rmdir(directory);
}

TEST_F(GpuPathTest, SurfaceWithContentOnAnotherThreadFailsBeforeMakingAnything) {
    graphics::SkiaGpuContext* context = graphics::SkiaGpuContext::getCurrent();
    ASSERT_NE(context, nullptr);
    const std::vector<uint32_t> pixels = numberedPixels();
    const SkImageInfo info = SkImageInfo::Make(WIDTH, HEIGHT, kBGRA_8888_SkColorType, kPremul_SkAlphaType);
    std::string condition;
    bool made = false;
    std::thread other([&] {
        ThrowingAssertions throwing;
        try {
            made = context->createSurfaceWithContent(info, pixels.data(), WIDTH * 4) != nullptr;
        } catch (const base::core::AssertionFailedException& failure) {
            condition = failure.getMessage().getStdString();
        }
    });
    other.join();
    EXPECT_EQ(condition, "_threadId.isCurrentThread()");
    EXPECT_FALSE(made);
    EXPECT_NE(context->createSurfaceWithContent(info, pixels.data(), WIDTH * 4), nullptr)
            << "on its own thread";
}

}  // namespace
}  // namespace harlix::testing
