#include "graphics/skia/SkiaFixture.h"

#include <skia/core/SkCanvas.h>
#include <skia/core/SkSurface.h>

#include "base/core/Debug.h"
#include "windowing-system/graphics/skia/SkiaGpuContext.h"

namespace harlix::testing {

namespace {

bool throwCondition(const base::core::String& condition, const base::core::String&, const char*, const char*,
                    int, std::atomic<bool>*) {
    throw base::core::AssertionFailedException(condition);
}

}  // namespace

std::string standardOutputOf(const std::function<void()>& call) {
    ::testing::internal::CaptureStdout();
    call();
    return ::testing::internal::GetCapturedStdout();
}

ThrowingAssertions::ThrowingAssertions() {
    base::core::pushAssertionFailedHandlerForCurrentThread(throwCondition);
}

ThrowingAssertions::~ThrowingAssertions() {
    base::core::popAssertionFailedHandlerForCurrentThread();
}

SkiaDrawing::SkiaDrawing(PixelPath path, int width, int height)
    : imageWidth(width), imageHeight(height), memory(static_cast<size_t>(width) * height, 0) {
    if (path == PixelPath::GPU) {
        graphics::SkiaGpuContext::init(graphics::SKIA_BACKEND_METAL);
        image = static_cast<graphics::SkiaOffScreenImage*>(
                executor.createOffScreenImage(width, height, graphics::BITMAP_FORMAT_ARGB32));
        EXPECT_EQ(image->getPixelDataAddress(), nullptr) << "the image is not on the GPU";
        clear();
    } else {
        image = static_cast<graphics::SkiaOffScreenImage*>(executor.createSurfaceThatRendersToSystemMemory(
                memory.data(), width, height, graphics::BITMAP_FORMAT_ARGB32));
    }
    executor.registerResource(IMAGE, image);
    RenderCommandWriter setup;
    setup.createGraphicsOutput(IMAGE, OUT).setGraphicsOutput(OUT);
    run(setup);
}

std::vector<uint32_t> SkiaDrawing::pixels() const {
    std::vector<uint32_t> read(static_cast<size_t>(imageWidth) * imageHeight);
    const SkImageInfo info =
            SkImageInfo::Make(imageWidth, imageHeight, kBGRA_8888_SkColorType, kPremul_SkAlphaType);
    EXPECT_TRUE(image->peekSurface()->readPixels(info, read.data(), imageWidth * 4, 0, 0));
    return read;
}

void SkiaDrawing::clear() {
    image->peekSurface()->getCanvas()->clear(SK_ColorTRANSPARENT);
}

}  // namespace harlix::testing
