// Skia off-screen images in memory: formats, shifting, convolution, PNG files
// and what happens to outputs when their image goes.

#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <skia/codec/SkCodec.h>
#include <skia/codec/SkPngDecoder.h>
#include <skia/core/SkData.h>

#include "com_harlix_graphics_skia_SkiaOffScreenImage.h"
#include "graphics/skia/SkiaFixture.h"
#include "memory/HeapInUse.h"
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

TEST(OffScreenImageTest, AShiftByTheMostNegativeAmountMovesNothing) {
    graphics::SkiaRenderCommandExecutor executor;
    std::unique_ptr<graphics::NativeRenderCommandOffScreenImage> image(
            executor.createOffScreenImageWithModifiablePixels(3, 2, graphics::BITMAP_FORMAT_ARGB32));
    auto* pixels = static_cast<uint32_t*>(image->getPixelDataAddress());
    ASSERT_NE(pixels, nullptr);
    const uint32_t before[6] = {1, 2, 3, 4, 5, 6};
    std::copy(before, before + 6, pixels);
    image->finishedModifyingPixelData();
    image->shiftArea(INT32_MIN, 0, 3, 2);
    image->shiftArea(0, INT32_MIN, 3, 2);
    EXPECT_EQ(std::vector<uint32_t>(pixels, pixels + 6), std::vector<uint32_t>(before, before + 6));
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

struct RefusedPixels {
    unsigned width;
    unsigned height;
    const char* refusal;
};

// Skia makes images of up to 2^31 - 1 bytes in memory: 4 bytes a pixel, each
// of these is larger, up to 12 GB.
const std::array<RefusedPixels, 4> TOO_LARGE = {{{1, 3000000000u, "Image side too large: 3000000000"},
                                                 {1, 0x7FFFFFFF, "Modifiable pixels too large: 1x2147483647"},
                                                 {536870912, 1, "Modifiable pixels too large: 536870912x1"},
                                                 {23171, 23170, "Modifiable pixels too large: 23171x23170"}}};

TEST(ExecutorPixelMemoryTest, ModifiablePixelsLargerThanAnImageSkiaMakesAreRefusedAndNothingIsKept) {
    graphics::SkiaRenderCommandExecutor executor;
    for (const RefusedPixels& c : TOO_LARGE) {
        const int64_t before = heapBytesInUse();
        try {
            delete executor.createOffScreenImageWithModifiablePixels(c.width, c.height,
                                                                     graphics::BITMAP_FORMAT_ARGB32);
            ADD_FAILURE() << "made " << c.width << "x" << c.height;
        } catch (const base::core::RuntimeException& refusal) {
            EXPECT_EQ(refusal.getMessage().getStdString(), c.refusal);
        }
        EXPECT_LT(heapBytesInUse() - before, 1 << 20) << c.width << "x" << c.height;
    }
}

#if !defined(__SANITIZE_ADDRESS__)
// With the process's address space held to 256 MiB more than it uses, memory
// asked for before the refusal could not be had, and the refusal would be of
// memory, not of the size. (The sanitizer build maps memory of its own as it
// goes, which such a limit breaks.)
TEST(ExecutorPixelMemoryDeathTest, ModifiablePixelsTooLargeAreRefusedBeforeAskingForMemory) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
            {
                graphics::SkiaRenderCommandExecutor executor;
                long pages = 0;
                std::ifstream("/proc/self/statm") >> pages;
                rlimit limit{};
                limit.rlim_cur = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (rlim_t{256} << 20);
                limit.rlim_max = RLIM_INFINITY;
                if (pages == 0 || setrlimit(RLIMIT_AS, &limit) != 0) {
                    std::_Exit(2);
                }
                for (const RefusedPixels& c : TOO_LARGE) {
                    try {
                        delete executor.createOffScreenImageWithModifiablePixels(
                                c.width, c.height, graphics::BITMAP_FORMAT_ARGB32);
                        std::_Exit(3);
                    } catch (const base::core::RuntimeException& refusal) {
                        if (refusal.getMessage().getStdString() != c.refusal) {
                            std::fprintf(stderr, "%s\n", refusal.getMessage().getStdString().c_str());
                            std::_Exit(1);
                        }
                    }
                }
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0), "");
}
#endif

TEST(ExecutorPixelMemoryTest, PixelsHandedOverByCommand73AreFreedWhenRefused) {
    constexpr int64_t PIXEL_BYTES = 1 << 20;
    graphics::SkiaRenderCommandExecutor executor;
    void* pixels = std::malloc(PIXEL_BYTES);
    ASSERT_NE(pixels, nullptr);
    const int64_t withPixels = heapBytesInUse();
    RenderCommandWriter writer;
    // A width of 2^32 - 1 that no image can have.
    writer.createOffScreenImageWithPixelData(1, reinterpret_cast<int64_t>(pixels), -1, 1, 4, 0);
    EXPECT_THROW(executor.executeCommands(nullptr, writer.data().data(), writer.data().size(),
                                          writer.commandCount()),
                 base::core::RuntimeException);
    EXPECT_LT(heapBytesInUse(), withPixels - PIXEL_BYTES / 2) << "the pixels are still held";
}

// A 2 x 2 source, opaque but for nothing, and a destination that holds 7s.
class ConvolutionTest : public ::testing::Test {
protected:
    std::vector<uint32_t> convolve(std::vector<short> kernel, int kernelWidth, int kernelHeight, int originX,
                                   int originY) {
        destination.convolute(&source, kernel.data(), kernelWidth, kernelHeight,
                              base::core::CONVOLUTION_SCALED_GAMMA, originX, originY, 1);
        return std::vector<uint32_t>(destinationPixels, destinationPixels + 4);
    }

    uint32_t sourcePixels[4] = {0xFF102030, 0xFF405060, 0xFF0000FF, 0xFFFFFFFF};
    uint32_t destinationPixels[4] = {7, 7, 7, 7};
    SkiaOffScreenImage source{sourcePixels, 2, 2, 8, graphics::BITMAP_FORMAT_ARGB32, false, false};
    SkiaOffScreenImage destination{destinationPixels, 2, 2, 8, graphics::BITMAP_FORMAT_ARGB32, false, false};
};

TEST_F(ConvolutionTest, EachPixelTakesWhatTheKernelWeighsAroundIt) {
    // Weights 0 and 1 (256 / 256) with the first on the output pixel: each
    // pixel takes its right neighbour; past the right edge there is nothing.
    EXPECT_EQ(convolve({0, 256}, 2, 1, 0, 0), (std::vector<uint32_t>{0xFF405060, 0, 0xFFFFFFFF, 0}));
}

struct RefusedKernel {
    const char* name;
    int width;
    int height;
    int originX;
    int originY;
};

class RefusedKernelTest : public ConvolutionTest, public ::testing::WithParamInterface<RefusedKernel> {};

TEST_P(RefusedKernelTest, LeavesTheDestinationAsItWasAndLogsAnError) {
    const RefusedKernel& k = GetParam();
    std::vector<uint32_t> result;
    const std::string log =
            standardOutputOf([&] { result = convolve({256, 256}, k.width, k.height, k.originX, k.originY); });
    EXPECT_EQ(result, (std::vector<uint32_t>{7, 7, 7, 7}));
    EXPECT_NE(log.find(" skia error] Couldn't convolve: Skia refuses the kernel\n"), std::string::npos)
            << log;
}

INSTANTIATE_TEST_SUITE_P(Kernels, RefusedKernelTest,
                         ::testing::Values(RefusedKernel{"OriginPastTheRight", 1, 1, 1, 0},
                                           RefusedKernel{"OriginAboveTheTop", 2, 1, 0, -1},
                                           RefusedKernel{"NoColumns", 0, 1, 0, 0}),
                         [](const ::testing::TestParamInfo<RefusedKernel>& info) {
                             return std::string(info.param.name);
                         });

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
    graphics::SkiaGraphicsOutput& detached = output();
    RenderCommandWriter writer;
    writer.deleteResource(IMAGE);
    run(writer);
    EXPECT_EQ(detached.getProvider(), nullptr);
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

TEST(SkiaJniTest, ThreadAssertionsThrownOnAnotherThreadStayInsideTheNatives) {
    const jlong handle = Java_com_harlix_graphics_skia_SkiaOffScreenImage_createOffScreenSurface(
            nullptr, nullptr, 2, 2, 0);
    ASSERT_NE(handle, 0);
    jlong shared = -1;
    int escaped = 0;
    std::thread other([&] {
        ThrowingAssertions throwing;
        try {
            shared = Java_com_harlix_graphics_skia_SkiaOffScreenImage_createNativeOffScreenImage(
                    nullptr, nullptr, handle);
        } catch (...) {
            ++escaped;
        }
        try {
            Java_com_harlix_graphics_skia_SkiaOffScreenImage_destroy(nullptr, nullptr, handle);
        } catch (...) {
            ++escaped;
        }
    });
    other.join();
    EXPECT_EQ(escaped, 0);
    EXPECT_EQ(shared, 0);
    // Still the creator's, which destroys it.
    Java_com_harlix_graphics_skia_SkiaOffScreenImage_destroy(nullptr, nullptr, handle);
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
