// The sanitizer build checks the Skia backend's own code, not only what it
// calls. Only that build has the test.

#include <gtest/gtest.h>

#include <vector>

#include "windowing-system/graphics/skia/SkiaOffScreenImage.h"

namespace harlix::testing {
namespace {

#ifdef HARLIX_SANITIZE

// Convolves with a kernel one weight shorter than its declared size, so that
// the backend reads past the end of the kernel's heap block.
void convolveWithAShortKernel() {
    uint32_t sourcePixels[1] = {0xFFFFFFFF};
    uint32_t destinationPixels[1] = {0};
    graphics::SkiaOffScreenImage source(sourcePixels, 1, 1, 4, graphics::BITMAP_FORMAT_ARGB32, false, false);
    graphics::SkiaOffScreenImage destination(destinationPixels, 1, 1, 4, graphics::BITMAP_FORMAT_ARGB32,
                                             false, false);
    std::vector<short> kernel(1, 256);
    destination.convolute(&source, kernel.data(), 2, 1, base::core::CONVOLUTION_SCALED_GAMMA, 0, 0, 1);
}

TEST(SanitizerCoverageTest, AReadPastAHeapBlockInTheSkiaBackendIsReported) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(convolveWithAShortKernel(), "heap-buffer-overflow");
}

#endif

}  // namespace
}  // namespace harlix::testing
