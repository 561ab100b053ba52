// Skia off-screen images in memory: formats, shifting, convolution, PNG files
// and what happens to outputs when their image goes.

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <skia/codec/SkCodec.h>
#include <skia/codec/SkPngDecoder.h>
#include <skia/core/SkData.h>

#include "SkiaFixture.h"
#include "com_harlix_graphics_skia_SkiaOffScreenImage.h"
#include "windowing-system/graphics/skia/SkiaGraphicsOutput.h"
#include "windowing-system/graphics/skia/SkiaJni.h"
#include "windowing-system/graphics/skia/SkiaOffScreenImage.h"
#include "windowing-system/graphics/skia/SkiaPng.h"

namespace harlix::testing {
namespace {

using graphics::SkiaOffScreenImage;

TEST(OffScreenImageFormatTest, FormatsGiveTheirLayouts) {
    struct Case {
        graphics::BitmapFormat format;
        SkColorType colourType;
        SkAlphaType alphaType;
    };
    const Case cases[] = {{graphics::BITMAP_FORMAT_ARGB32, kBGRA_8888_SkColorType, kPremul_SkAlphaType},
                          {graphics::BITMAP_FORMAT_RGB24, kBGRA_8888_SkColorType, kOpaque_SkAlphaType},
                          {graphics::BITMAP_FORMAT_A8, kAlpha_8_SkColorType, kPremul_SkAlphaType}};
    for (const Case& c : cases) {
        SkiaOffScreenImage image(3, 2, c.format);
        ASSERT_NE(image.getPixelDataAddress(), nullptr) << c.format;
        EXPECT_EQ(image.peekSurface()->imageInfo().colorType(), c.colourType);
        EXPECT_EQ(image.peekSurface()->imageInfo().alphaType(), c.alphaType);
    }
    SkiaOffScreenImage unknown(3, 2, static_cast<graphics::BitmapFormat>(7));
    EXPECT_EQ(unknown.getPixelDataAddress(), nullptr);
}

TEST(OffScreenImageTest, ShiftLeftByOneMovesEveryRow) {
    graphics::SkiaRenderCommandExecutor executor;
    std::unique_ptr<graphics::NativeRenderCommandOffScreenImage> image(
            executor.createOffScreenImageWithModifiablePixels(3, 2, graphics::BITMAP_FORMAT_ARGB32));
    auto* pixels = static_cast<uint32_t*>(image->getPixelDataAddress());
    ASSERT_NE(pixels, nullptr);
    const uint32_t before[6] = {1, 2, 3, 4, 5, 6};
    std::copy(before, before + 6, pixels);
    image->finishedModifyingPixelData();
    image->shiftArea(-1, 0, 3, 2);
    EXPECT_EQ(std::vector<uint32_t>(pixels, pixels + 6), (std::vector<uint32_t>{2, 3, 3, 5, 6, 6}));
    image->shiftArea(4, 0, 3, 2);
    EXPECT_EQ(pixels[0], 2u) << "a shift past the width moves nothing";
}

TEST(OffScreenImageTest, ModifiablePixelsTooLargeForMemoryAreRefused) {
    graphics::SkiaRenderCommandExecutor executor;
    EXPECT_THROW(executor.createOffScreenImageWithModifiablePixels(0x7FFFFFFF, 0x7FFFFFFF,
                                                                   graphics::BITMAP_FORMAT_ARGB32),
                 base::core::RuntimeException);
}

TEST(OffScreenImageTest, ModifiablePixelsWithoutASurfaceAreFreedOnce) {
    graphics::SkiaRenderCommandExecutor executor;
    for (auto [width, format] : {std::pair{0u, graphics::BITMAP_FORMAT_ARGB32},
                                 std::pair{2u, static_cast<graphics::BitmapFormat>(9)}}) {
        std::unique_ptr<graphics::NativeRenderCommandOffScreenImage> image(
                executor.createOffScreenImageWithModifiablePixels(width, 2, format));
        EXPECT_EQ(image->getPixelDataAddress(), nullptr) << width;
    }
}

TEST(OffScreenImageTest, ConvolutionWithTheIdentityKernelCopiesTheSource) {
    uint32_t sourcePixels[4] = {0xFF102030, 0x80402010, 0, 0xFFFFFFFF};
    uint32_t destinationPixels[4] = {7, 7, 7, 7};
    SkiaOffScreenImage source(sourcePixels, 2, 2, 8, graphics::BITMAP_FORMAT_ARGB32, false, false);
    SkiaOffScreenImage destination(destinationPixels, 2, 2, 8, graphics::BITMAP_FORMAT_ARGB32, false, false);
    short kernel[1] = {256};
    destination.convolute(&source, kernel, 1, 1, base::core::CONVOLUTION_SCALED_GAMMA, 0, 0, 1);
    EXPECT_EQ(std::vector<uint32_t>(destinationPixels, destinationPixels + 4),
              std::vector<uint32_t>(sourcePixels, sourcePixels + 4));
}

class PngTest : public ::testing::Test {
protected:
    std::string directory = [] {
        char name[] = "/tmp/skia-png-XXXXXX";
        return std::string(mkdtemp(name));
    }();
    ~PngTest() override { std::system(("rm -rf '" + directory + "'").c_str()); }
};

TEST_F(PngTest, RoundTripKeepsEveryPixel) {
    uint32_t written[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF123456};
    SkiaOffScreenImage image(written, 2, 2, 8, graphics::BITMAP_FORMAT_ARGB32, false, false);
    const std::string path = directory + "/image.png";
    image.saveToPng(base::core::String(path.c_str()));
    SkCodec::Result result;
    const std::unique_ptr<SkCodec> codec =
            SkPngDecoder::Decode(SkData::MakeFromFileName(path.c_str()), &result);
    ASSERT_NE(codec, nullptr) << result;
    uint32_t read[4] = {};
    const SkImageInfo info = SkImageInfo::Make(2, 2, kBGRA_8888_SkColorType, kPremul_SkAlphaType);
    ASSERT_EQ(codec->getPixels(info, read, 8), SkCodec::kSuccess);
    EXPECT_EQ(std::vector<uint32_t>(read, read + 4), std::vector<uint32_t>(written, written + 4));
}

TEST_F(PngTest, UnwritablePathReportsFailureAndLeavesNoFile) {
    SkiaOffScreenImage image(2, 2, graphics::BITMAP_FORMAT_ARGB32);
    const std::string path = directory + "/missing/red.png";
    EXPECT_FALSE(graphics::saveSkiaSurfaceToPng(*image.peekSurface(), path.c_str()));
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}

using ProviderLifetimeTest = SkiaRasterTest;

TEST_F(ProviderLifetimeTest, DeletingTheImageDetachesItsOutput) {
    auto* output = static_cast<graphics::SkiaGraphicsOutput*>(executor.getCurrentOutput());
    RenderCommandWriter writer;
    writer.deleteResource(IMAGE);
    run(writer);
    EXPECT_EQ(output->getProvider(), nullptr);
    RenderCommandWriter after;
    after.setExactColor(0xFFFF0000).paint().deleteResource(OUT);
    run(after);
}

TEST(SkiaJniTest, RenderingApisAvailableAreNoneAndMetal) {
    const bool expected[] = {true, false, true, false, false};
    for (int api = 0; api <= 4; ++api) {
        EXPECT_EQ(graphics::isRenderingApiAvailable(api), expected[api]) << api;
    }
}

TEST(SkiaJniTest, ZeroHandlesDoNothing) {
    EXPECT_EQ(
            Java_com_harlix_graphics_skia_SkiaOffScreenImage_createNativeOffScreenImage(nullptr, nullptr, 0),
            0);
    Java_com_harlix_graphics_skia_SkiaOffScreenImage_destroy(nullptr, nullptr, 0);
}

TEST(SkiaJniTest, SharedImageDrawsIntoTheSameSurface) {
    const jlong handle = Java_com_harlix_graphics_skia_SkiaOffScreenImage_createOffScreenSurface(
            nullptr, nullptr, 2, 2, 0);
    ASSERT_NE(handle, 0);
    const jlong shared = Java_com_harlix_graphics_skia_SkiaOffScreenImage_createNativeOffScreenImage(
            nullptr, nullptr, handle);
    auto* image = reinterpret_cast<SkiaOffScreenImage*>(handle);
    auto* sharing = reinterpret_cast<SkiaOffScreenImage*>(shared);
    EXPECT_EQ(sharing->peekSurface(), image->peekSurface());
    EXPECT_EQ(sharing->getWidth(), 2);
    Java_com_harlix_graphics_skia_SkiaOffScreenImage_destroy(nullptr, nullptr, handle);
    sharing->peekSurface()->getCanvas()->clear(SK_ColorRED);
    EXPECT_EQ(*static_cast<uint32_t*>(sharing->getPixelDataAddress()), 0xFFFF0000u);
    Java_com_harlix_graphics_skia_SkiaOffScreenImage_destroy(nullptr, nullptr, shared);
}

}  // namespace
}  // namespace harlix::testing
