#include "graphics/skia/SkiaFixture.h"

namespace harlix::testing {

INSTANTIATE_TEST_SUITE_P(OnGpu, SkiaPixelTest, ::testing::Values(PixelPath::GPU));
INSTANTIATE_TEST_SUITE_P(OnGpu, SkiaFramePixelTest, ::testing::Values(PixelPath::GPU));

}  // namespace harlix::testing
